#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tambrell {

// A window message as the running HotSync Manager receives it: an id and two parameters.
struct ManagerMessage {
    std::uint32_t id = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

// Sent by the installer: HotSync Manager answers it and then ends, so that a new one can load
// the newly installed conduit.
inline constexpr ManagerMessage kHotSyncRestartMessage{0xBEC5, 1, 0};

// The running HotSync Manager is found by its window class, "KittyHawk": here a local socket of
// that name in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the user's own
// below the temporary folder). A message travels as three 32-bit numbers and is answered with
// one, so the sender waits until the manager has handled it.
[[nodiscard]] std::string HotSyncManagerSocketPath();

enum class ManagerCall {
    Answered,    // the manager handled the message; its answer is in `answer`
    NotRunning,  // no manager listens
    Failed,      // a manager was there but gave no answer in time; the reason is in `error`
};

inline constexpr std::chrono::milliseconds kManagerAnswerTimeout{30000};

// Sends `message` to the running HotSync Manager and waits for its answer, at most `timeout`:
// a manager that hangs must not hang the installer with it.
ManagerCall SendToHotSyncManager(const ManagerMessage& message, std::int32_t& answer,
                                 std::string& error,
                                 std::chrono::milliseconds timeout = kManagerAnswerTimeout);

// The manager's end: listens under HotSyncManagerSocketPath() while it lives, and removes its
// socket again when it goes.
class HotSyncManagerListener {
public:
    HotSyncManagerListener() = default;
    ~HotSyncManagerListener();
    HotSyncManagerListener(const HotSyncManagerListener&) = delete;
    HotSyncManagerListener& operator=(const HotSyncManagerListener&) = delete;

    // False with the reason when another manager already answers there or the socket cannot be
    // made. A socket left behind by a manager that died is replaced.
    bool Listen(std::string& error);
    // Waits for the next whole message, answers it with what `handle` returns, and gives the
    // message. A caller that sends less than a message is dropped without an answer. False only
    // when no caller can be taken any more.
    bool AnswerNext(const std::function<std::int32_t(const ManagerMessage&)>& handle,
                    ManagerMessage& received, std::string& error);

private:
    int socket_ = -1;
    std::string path_;
    // The socket file this listener made, so that it never removes one a successor made.
    unsigned long device_ = 0;
    unsigned long inode_ = 0;
};

}  // namespace tambrell
