/*
 * Checks each catalogued dialog in each of its languages. Every visible direct child of the window
 * must lie inside the window and show its text without clipping. It must also overlap no other
 * control, unless one of the two is a group box. A second test shows the two progress windows and
 * compares their titles with the interface texts for their caption ids.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "conduit/ui/InterfaceTexts.h"
#include "ui/DialogCatalogue.h"

namespace tambrell::test {
namespace {

// Only direct children are taken, so widgets nested inside another control are not checked.
// isVisibleTo counts a control that would show with the window, even while the window itself is
// hidden.
std::vector<QWidget*> visibleControls(const ui::Dialog& dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* child : dialog.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(dialog.window())) {
            controls.push_back(child);
        }
    }
    return controls;
}

// Why a control's text does not fit it, or empty.
std::string clipping(const QWidget* control) {
    // The text is read through the "text" property so that one call serves labels and buttons
    // alike. A widget without that property gives an empty string.
    const QString text = control->property("text").toString();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label showing a picture has no text that could be clipped.
        if (!label->pixmap().isNull()) {
            return {};
        }
        // heightForWidth gives the height the wrapped text needs at the label's current width. A
        // text that wraps to two lines in a one-line-high label fails here.
        if (label->heightForWidth(label->width()) > label->height()) {
            return "text needs " + std::to_string(label->heightForWidth(label->width())) +
                   " pixels of height";
        }
        // A word wider than its line is cut, not wrapped.
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
            const int needed = label->fontMetrics().horizontalAdvance(word);
            if (needed > label->contentsRect().width()) {
                return "\"" + word.toStdString() + "\" needs " + std::to_string(needed) +
                       " pixels of width";
            }
        }
    } else if (qobject_cast<const QCheckBox*>(control) != nullptr ||
               qobject_cast<const QRadioButton*>(control) != nullptr) {
        // The size hint covers both the indicator and the text, so the whole control is compared
        // with its width.
        if (control->sizeHint().width() > control->width()) {
            return "needs " + std::to_string(control->sizeHint().width()) + " pixels of width";
        }
    } else if (qobject_cast<const QPushButton*>(control) != nullptr) {
        // The & mnemonic marker is not drawn, so it is removed before measuring, and 4 pixels are
        // added as margin. For example, "&Mehr" is measured as "Mehr".
        const int needed = control->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 4;
        if (needed > control->width()) {
            return "needs " + std::to_string(needed) + " pixels of width";
        }
    }
    return {};
}

std::string describe(const QWidget* control) {
    return std::string(control->metaObject()->className()) + " \"" +
           control->property("text").toString().toStdString() + "\"";
}

void checkLayout(const std::string& name, ui::Dialog& dialog) {
    const QRect window = dialog.window()->rect();
    const std::vector<QWidget*> controls = visibleControls(dialog);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        EXPECT_TRUE(window.contains(control->geometry()))
            << name << ": " << describe(control) << " reaches out of the window";
        const std::string clipped = clipping(control);
        EXPECT_EQ(clipped, "") << name << ": " << describe(control);
        // Starting j after i compares each pair once.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            // Group boxes frame other controls, so overlapping one of them is expected and not
            // reported.
            if (qobject_cast<QGroupBox*>(controls[j]) == nullptr &&
                qobject_cast<const QGroupBox*>(control) == nullptr) {
                EXPECT_FALSE(control->geometry().intersects(controls[j]->geometry()))
                    << name << ": " << describe(control) << " overlaps " << describe(controls[j]);
            }
        }
    }
}

TEST(DialogLayoutTest, EveryDialogKeepsItsTextsInsideItsControlsInEveryLanguage) {
    for (const CataloguedDialog& entry : dialogCatalogue()) {
        for (const std::uint16_t language : languagesOf(entry)) {
            entry.show(language, [&](ui::Dialog& dialog) {
                checkLayout(entry.name + " (" + languageName(language) + ")", dialog);
            });
        }
    }
}

TEST(DialogLayoutTest, TheProgressWindowsShowTheTitlesThePassGivesThem) {
    // These are the same numbers as kWritingCaption and kReadingBackCaption in the catalogue.
    const std::map<std::string, int> captions{{"progress-two-bars", 501},
                                              {"progress-one-bar", 502}};
    for (const CataloguedDialog& entry : dialogCatalogue()) {
        const auto caption = captions.find(entry.name);
        if (caption == captions.end()) {
            continue;
        }
        for (const std::uint16_t language : languagesOf(entry)) {
            entry.show(language, [&](ui::Dialog& dialog) {
                EXPECT_EQ(dialog.title(), interfaceText(caption->second, language))
                    << entry.name << " " << languageName(language);
            });
        }
    }
}

}  // namespace
}  // namespace tambrell::test
