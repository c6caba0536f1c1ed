#pragma once

#include <memory>

class QApplication;

namespace tambrell {

// The Qt application that the conduit's windows need inside a host that has none of its own,
// for as long as it lives. A host that runs Qt already keeps its own.
class QtSession {
public:
    // Whether windows can be shown: Qt has a platform to show them on.
    [[nodiscard]] static bool displayAvailable();

    QtSession();
    ~QtSession();
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace tambrell
