/*
 * A command-line program that renders each catalogued dialog, in each of its languages, to a PNG
 * file in the named folder under a drawn title bar. It exits with 2 on wrong usage. It exits with
 * 1 if the folder cannot be made or any picture fails to save, and with 0 otherwise.
 */
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <iostream>

#include "ui/DialogCatalogue.h"

namespace {

constexpr int kTitleHeight = 22;

// The dialog's client area under a plain title bar, as a window manager would frame it.
QPixmap framed(tambrell::ui::Dialog& dialog) {
    QWidget& window = *dialog.window();
    const QPixmap client = window.grab();
    // This adds one pixel of border on the left, right and bottom, plus the title bar on top. A
    // 300 by 200 client gives a 302 by 223 picture.
    QPixmap picture(client.width() + 2, client.height() + kTitleHeight + 1);
    picture.fill(QColor(60, 60, 60));
    QPainter painter(&picture);
    // The bar fills rows 1 to 21, inside the top border, so the client drawn at row 22 sits right
    // below it.
    painter.fillRect(1, 1, client.width(), kTitleHeight - 1, QColor(31, 78, 156));
    painter.setPen(Qt::white);
    QFont font = window.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(8, 1, client.width() - 8, kTitleHeight - 1), Qt::AlignVCenter,
                     window.windowTitle());
    painter.drawPixmap(1, kTitleHeight, client);
    return picture;
}

}  // namespace

// Renders every dialog of the conduit program in its initial state, in each language, to PNG
// files in the folder named on the command line.
int main(int argc, char** argv) {
    // The offscreen platform is set only when the caller chose none, so the program runs without a
    // display while a chosen platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application is built before argc is checked because QApplication strips its own options
    // from argv and lowers argc.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tambrell_screenshots FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::cerr << "tambrell_screenshots: cannot make " << argv[1] << '\n';
        return 1;
    }
    int failures = 0;
    for (const tambrell::test::CataloguedDialog& entry : tambrell::test::dialogCatalogue()) {
        for (const std::uint16_t language : tambrell::test::languagesOf(entry)) {
            // Untranslated dialogs get no suffix, such as "test.png", while translated ones get
            // one, such as "export-en.png".
            const std::string suffix =
                entry.translated ? "-" + tambrell::test::languageName(language) : "";
            const QString file =
                folder.filePath(QString::fromStdString(entry.name + suffix + ".png"));
            entry.show(language, [&](tambrell::ui::Dialog& dialog) {
                if (!framed(dialog).save(file)) {
                    std::cerr << "tambrell_screenshots: cannot write " << file.toStdString()
                              << '\n';
                    // A failed save is counted and the run goes on with the remaining dialogs.
                    ++failures;
                }
            });
        }
    }
    return failures == 0 ? 0 : 1;
}
