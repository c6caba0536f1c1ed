#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "platform/WindowsCommandLine.h"

namespace tambrell::ui {

namespace {

ShellResponder* responder = nullptr;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A local file that is not there fails as the shell fails for it, before any handler is asked.
int checkLocalFile(const QUrl& url) {
    if (!url.isLocalFile()) {
        return kShellSuccess;
    }
    const QFileInfo file(url.toLocalFile());
    if (file.exists()) {
        return kShellSuccess;
    }
    return file.dir().exists() ? kShellFileNotFound : kShellPathNotFound;
}

int openOnDesktop(std::string_view target) {
    const QUrl url = QUrl::fromUserInput(qt(target), QDir::currentPath());
    if (!url.isValid()) {
        return kShellFileNotFound;
    }
    const int local = checkLocalFile(url);
    if (local != kShellSuccess) {
        return local;
    }
    return QDesktopServices::openUrl(url) ? kShellSuccess : kShellNoAssociation;
}

int startOnDesktop(std::string_view commandLine) {
    const std::vector<std::string> words = splitWindowsCommandLine(commandLine);
    if (words.empty()) {
        return kShellFileNotFound;
    }
    const QString program = QStandardPaths::findExecutable(qt(words.front()));
    if (program.isEmpty()) {
        return kShellFileNotFound;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments << qt(words[i]);
    }
    return QProcess::startDetached(program, arguments) ? kShellSuccess : kShellBadFormat;
}

}  // namespace

int shellOpen(std::string_view target) {
    return responder != nullptr ? responder->open(target) : openOnDesktop(target);
}

int startProgram(std::string_view commandLine) {
    return responder != nullptr ? responder->start(commandLine) : startOnDesktop(commandLine);
}

void setShellResponder(ShellResponder* newResponder) {
    responder = newResponder;
}

}  // namespace tambrell::ui
