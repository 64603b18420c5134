#pragma once
// The sample code dialog ("サンプル表示", template 143, menu 144): the
// full-width Shift-JIS characters of one character group at a time as a
// hexadecimal code table, one row for each block of 16 codes. Twelve radio
// buttons choose the group; the font command changes the table's font and
// text colour. The condition editor's "サンプル" button opens it; it changes
// no setting and returns nothing.

#include <cstdint>
#include <map>

#include <QRect>

#include "ui/grid/CGridCtrl.h"
#include "ui/common/CToolTipDialog.h"

class CSampleCodeDlg : public CToolTipDialog {
public:
    static constexpr int TemplateId = 143;
    static constexpr int GridId = 1001;
    static constexpr int FontCommand = 1081;

    explicit CSampleCodeDlg(QWidget* owner = nullptr);

    CGridCtrl& Grid() { return m_grid; }

    // Shows the codes lo1 … hi1 and then lo2 … hi2 (lo2 = hi2 = 0: none), every
    // code of every block between the range's ends, and sizes the table to them.
    void FillTable(std::uint16_t lo1, std::uint16_t hi1, std::uint16_t lo2, std::uint16_t hi2);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::Exchange& exchange) override;
    // The grid grows with the window and the radio buttons follow its bottom-right corner.
    void OnSize(int cx, int cy) override;

private:
    void SetUpGrid();
    void OnFont();

    CGridCtrl m_grid;
    std::int32_t m_groupIndex = 0;  // the checked radio at opening; not read afterwards
    int m_lastClientWidth = -1;
    int m_lastClientHeight = -1;
    // Where each control should be: kept apart from the widgets so that a
    // window made too small for them gives them back their sizes when it grows.
    std::map<int, QRect> m_placements;
};
