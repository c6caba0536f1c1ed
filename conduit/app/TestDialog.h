#pragma once

#include <string>

#include "platform/ui/Dialog.h"

namespace tambrell {

// The developer's harness: four buttons that drive the pieces of the conduit one by one or all
// together without a handheld. Every button makes and drops its own objects; only the data file
// path stays between clicks. Trace files go into the current directory.
class TestDialog final : public ui::Dialog {
public:
    static constexpr int kInputFile = 1000;
    static constexpr int kConduitTest = 1001;
    static constexpr int kOverallTest = 1002;
    static constexpr int kLockFile = 1003;

    TestDialog();

    [[nodiscard]] const std::string& dataFilePath() const { return dataFilePath_; }

protected:
    void onInit() override;
    void onCommand(int id, ui::Notification notification) override;

private:
    void inputFile();
    void conduitTest();
    void overallTest();
    void lockFile();

    std::string dataFilePath_;
};

}  // namespace tambrell
