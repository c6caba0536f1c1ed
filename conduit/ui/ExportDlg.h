#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tambrell {

class ExportFile;
class Settings;

// The conduit program's main window: the user picks the group and, within it, the employees that
// go to the handheld and their order. The registry and the group files are all it shares with
// the dialogs it opens: it saves before a child dialog runs and loads afresh afterwards.
class ExportDlg final : public ui::Dialog {
public:
    static constexpr int kGroup = 1005;
    static constexpr int kAdmin = 1070;
    static constexpr int kAvailableNames = 1009;
    static constexpr int kAvailableShorts = 1016;
    static constexpr int kSortAvailableByName = 1007;
    static constexpr int kSortAvailableByShort = 1008;
    static constexpr int kExportNames = 1017;
    static constexpr int kExportShorts = 1018;
    static constexpr int kSortExportByName = 1003;
    static constexpr int kSortExportByShort = 1004;
    static constexpr int kMoveAll = 1010;
    static constexpr int kMoveOne = 1011;
    static constexpr int kMoveOneBack = 1012;
    static constexpr int kMoveAllBack = 1013;
    static constexpr int kMoveUp = 1014;
    static constexpr int kMoveDown = 1015;
    static constexpr int kAlwaysAll = 1056;
    static constexpr int kOptions = 1023;
    static constexpr int kGestureTimer = 666;

    // A child dialog, run modally in the language of the offset.
    using ChildDialog = std::function<void(std::uint16_t languageOffset)>;

    // The stored language replaces `languageOffset` whenever the dialog initialises.
    explicit ExportDlg(std::uint16_t languageOffset);
    ~ExportDlg() override;

    // The options dialog and the group administration, set by whoever shows this dialog. The
    // dialog saves before either runs and loads afresh afterwards; without one it still does.
    ChildDialog runOptions;
    ChildDialog runGroupAdmin;

protected:
    void onInit() override;
    void onOk() override;
    void onCancel() override;
    void onCommand(int id, ui::Notification notification) override;
    void onTimer(int id) override;
    void onSurfaceDoubleClick(ui::MouseButton button) override;

private:
    // The two list boxes that show one list: names and short names, row by row.
    struct ListPair {
        int names;
        int shorts;
    };
    // One row of a pair, as the boxes show it (UTF-8).
    struct Row {
        std::string name;
        std::string shortName;
    };

    void initialise(bool firstTime);
    void loadGroupFile();
    void setControlTexts();
    void fillLists();
    void fillGroupSelector();
    void changeGroup(const std::string& name);
    void updateButtons();

    void moveSelected(ListPair from, ListPair to);
    void moveAll(ListPair from, ListPair to);
    void moveExportRow(int step);
    void sortPair(ListPair pair, bool byShortName);
    void selectFirstRows();
    void followSelection(int id);
    [[nodiscard]] std::vector<Row> rowsOf(ListPair pair) const;
    void appendRow(ListPair pair, const Row& row);
    void clearPair(ListPair pair);

    void save();
    void release();
    void runChild(const ChildDialog& child);

    std::uint16_t languageOffset_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ExportFile> groupFile_;
    std::uint8_t gestureCount_ = 0;
};

}  // namespace tambrell
