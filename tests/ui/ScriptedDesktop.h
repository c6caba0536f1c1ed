#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FolderBrowser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

namespace tambrell::test {

// Answers the message boxes while it lives, keeping each as "caption | text". The answer is OK
// unless a test says otherwise; `whileShown` runs while a box is up, as a user would act then.
class ScriptedMessages final : public ui::MessageResponder {
public:
    ScriptedMessages() { ui::setMessageResponder(this); }
    ~ScriptedMessages() override { ui::setMessageResponder(nullptr); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    int answer(const ui::MessageBoxRequest& request) override {
        shown.push_back(request.caption + " | " + request.text);
        icons.push_back(request.icon);
        if (whileShown) {
            whileShown();
        }
        return reply;
    }

    std::vector<std::string> shown;
    std::vector<ui::MessageIcon> icons;
    int reply = ui::kIdOk;
    std::function<void()> whileShown;
};

// Stands in for the desktop's shell while it lives: keeps what was opened and started, and gives
// the results a test chooses.
class ScriptedShell final : public ui::ShellResponder {
public:
    ScriptedShell() { ui::setShellResponder(this); }
    ~ScriptedShell() override { ui::setShellResponder(nullptr); }
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;

    int open(std::string_view target) override {
        opened.emplace_back(target);
        return openResult;
    }
    int start(std::string_view commandLine) override {
        started.emplace_back(commandLine);
        return startResult;
    }

    std::vector<std::string> opened;
    std::vector<std::string> started;
    int openResult = ui::kShellSuccess;
    int startResult = ui::kShellSuccess;
};

// Answers the folder browsers while it lives, keeping each question as "title @ initial folder";
// the answer is the folder a test chooses, or none for Cancel.
class ScriptedFolders final : public ui::FolderResponder {
public:
    ScriptedFolders() { ui::setFolderResponder(this); }
    ~ScriptedFolders() override { ui::setFolderResponder(nullptr); }
    ScriptedFolders(const ScriptedFolders&) = delete;
    ScriptedFolders& operator=(const ScriptedFolders&) = delete;

    std::optional<std::string> choose(std::string_view title,
                                      std::string_view initialFolder) override {
        asked.push_back(std::string(title) + " @ " + std::string(initialFolder));
        return answer;
    }

    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

}  // namespace tambrell::test
