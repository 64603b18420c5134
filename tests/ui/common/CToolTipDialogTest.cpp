/*
 * Checks that CToolTipDialog gives each control the string-table entry with the control's number
 * as its tooltip. Every control in three dialogs must carry exactly its entry's text, or nothing
 * if it has no entry. Hover sends a real ToolTip help event and reads what QToolTip shows. A last
 * test makes sure no entry in the table could be taken for rich text.
 */
#include "ui/common/CToolTipDialog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include "resources/Resources.h"

namespace {

// A thin subclass that takes over the base constructors, so a test can build a dialog from its
// template number.
class ToolTipDialog : public CToolTipDialog {
public:
    using CToolTipDialog::CToolTipDialog;
};

// The tooltip that hovering over the control shows; empty when none shows.
QString Hover(QWidget* control)
{
    // Hiding first keeps a tooltip left over from an earlier hover from being read as this one.
    // The text counts only if the control accepted the event.
    QToolTip::hideText();
    const QPoint at = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    const QString shown = event.isAccepted() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

TEST(CToolTipDialog, EveryControlWithAStringTableEntryShowsItAndNoOtherShowsATooltip)
{
    for (int dialogId : {res::kMainDialog, res::kConditionEditor, res::kSampleCodeDialog}) {
        ToolTipDialog dialog(dialogId);
        dialog.Create();
        for (int id : dialog.ItemIds()) {
            const auto entry = res::FindString(id);
            // The entry's bytes are read as UTF-8. A control without an entry must have an empty
            // tooltip.
            const QString expected = entry ? QString::fromUtf8(entry->data(), entry->size()) : QString();
            EXPECT_EQ(dialog.Item(id)->toolTip(), expected) << dialogId << " " << id;
        }
    }
}

TEST(CToolTipDialog, HoveringOverTheConditionEditorsOkButtonShowsTheTextOfNumberOne)
{
    ToolTipDialog dialog(res::kConditionEditor);
    dialog.Create();
    EXPECT_EQ(Hover(dialog.Item(1)), QStringLiteral("抽出処理を実行します。"));
    // A string full of punctuation, markup signs among them, must come through unchanged.
    EXPECT_EQ(Hover(dialog.Item(1093)), QStringLiteral("!\"#$%&'()*+<-./:;<=>?@[^_`{|}~"));
    EXPECT_EQ(Hover(dialog.Item(1095)), QString());
    EXPECT_EQ(Hover(dialog.Item(2)), QString());
}

TEST(CToolTipDialog, TheSampleDialogHasNoTooltips)
{
    ToolTipDialog dialog(res::kSampleCodeDialog);
    dialog.Create();
    for (int id : dialog.ItemIds())
        EXPECT_EQ(Hover(dialog.Item(id)), QString()) << id;
}

TEST(CToolTipDialog, TooltipTextsAreShownAsPlainText)
{
    for (const res::StringEntry& entry : res::StringTable())
        EXPECT_FALSE(Qt::mightBeRichText(QString::fromUtf8(entry.text))) << entry.id;
}

}  // namespace
