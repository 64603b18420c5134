/*
 * Shows an extraction run's progress and takes its cancel request. Each setter stores its value in
 * a member and writes it to the controls at once, so values set before OnInitDialog still appear
 * once the controls exist. Numbers go through ShowNumber, which skips unchanged text, and the bar
 * moves only when its filled width changes by a pixel. Cancel only records a confirmed Yes, which
 * IsCanceled reports; the window is closed only by Destroy.
 */
#include "ui/dialogs/CMsgDlg.h"

#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <climits>

#include "platform/text/Cp932Literal.h"
#include "platform/window/AnimationView.h"
#include "platform/window/WindowPrompter.h"
#include "resources/Resources.h"

namespace {

constexpr int kFileName = 1099;
constexpr int kMessage = 1100;
constexpr int kRecordCount = 1108;
constexpr int kFileNumber = 1008;
constexpr int kFileTotal = 1015;
constexpr int kHitCount = 1055;
constexpr int kAnimationPlace = 1102;
constexpr int kBar = 1123;
constexpr int kAnimation = 1096;
constexpr int kEncoding = 1128;

constexpr std::string_view CheckingMessage = "ファイルをチェックしています。"_cp932;

constexpr std::string_view EncodingCaption = "文字コード："_cp932;

constexpr std::string_view CancelQuestion = "中止します。\nよろしいですか？"_cp932;

}  // namespace

CMsgDlg::CMsgDlg(QWidget* owner) : platform::Dialog(res::kProgressDialog, owner)
{
    // Enter away from "中止" does nothing: the dialog never closes itself.
    OnCommand(kOkCommand, [] {});
}

void CMsgDlg::SetMessage(const std::string& text)
{
    m_message = text;
}

void CMsgDlg::Create()
{
    platform::Dialog::Create();
    // Calling repaint draws the dialog immediately instead of waiting for queued paint events.
    repaint();
}

void CMsgDlg::Destroy()
{
    // The animation is stopped before the window is hidden.
    if (m_animation)
        m_animation->Stop();
    hide();
}

bool CMsgDlg::OnInitDialog()
{
    // m_bar stays null until this point, and SetRecordTotal and MoveBar skip the bar while it is
    // null.
    m_bar = ItemAs<QProgressBar>(kBar);
    RefreshNumbers();
    SetItemText(kFileName, m_fileName);
    SetItemText(kMessage, m_message);
    SetItemText(kEncoding, m_encoding);
    StartAnimation();
    // The first control, "中止", has the focus.
    return true;
}

void CMsgDlg::StartAnimation()
{
    QWidget* place = Item(kAnimationPlace);
    m_animation = new platform::AnimationView(place);
    m_animation->setObjectName(QStringLiteral("control%1").arg(kAnimation));
    // The view covers the whole placeholder. If Open fails, the view stays shown but does not
    // play.
    m_animation->setGeometry(place->rect());
    m_animation->show();
    if (m_animation->Open(res::kProgressAnimation))
        m_animation->Play();
}

void CMsgDlg::ShowNumber(int id, std::int64_t value)
{
    // Only a changed number is written.
    const auto* edit = ItemAs<QLineEdit>(id);
    // A missing or non-edit control is skipped. Comparing the text avoids rewriting the field on
    // every progress call.
    if (edit && edit->text() != QString::number(value))
        SetItemText(id, std::to_string(value));
}

void CMsgDlg::RefreshNumbers()
{
    ShowNumber(kRecordCount, m_recordCount);
    ShowNumber(kHitCount, m_hitCount);
    ShowNumber(kFileNumber, m_fileNumber);
    ShowNumber(kFileTotal, m_fileTotal);
}

void CMsgDlg::SetFileInfo(const std::string& path, int fileNumber, int fileTotal)
{
    // Each new file resets the message line to the checking text and shows the file's number and
    // the total at once.
    m_message = CheckingMessage;
    m_fileName = path;
    m_fileNumber = fileNumber;
    m_fileTotal = fileTotal;
    RefreshNumbers();
    SetItemText(kMessage, m_message);
    SetItemText(kFileName, m_fileName);
    repaint();
}

void CMsgDlg::SetFileEncoding(platform::TextEncoding encoding)
{
    m_encoding = std::string(EncodingCaption) + std::string(platform::EncodingName(encoding));
    SetItemText(kEncoding, m_encoding);
}

void CMsgDlg::SetRecordTotal(std::int64_t recordCount)
{
    m_recordCount = recordCount;
    m_recordPos = 0;
    // For example, 3,000,000,000 records give m_barScale = 3,000,000,000 / 2,147,483,647 + 1 = 2
    // and a range of 0 to 1,500,000,000. With 500 records, the scale is 1 and the range is 0 to
    // 500.
    if (m_bar) {
        // A bar's range is an int: beyond it, each step stands for several records.
        m_barScale = recordCount / INT_MAX + 1;
        // A range of 0 to 0 would make Qt's bar run as a busy indicator; an empty file shows an empty bar.
        m_bar->setRange(0, static_cast<int>(std::max<std::int64_t>(recordCount / m_barScale, 1)));
        m_bar->setValue(0);
        // The width is taken once per file, so BarPixels measures against the width the bar had
        // when that file started.
        m_barWidth = m_bar->width();
        m_barPixels = 0;
    }
    RefreshNumbers();
}

int CMsgDlg::BarPixels(std::int64_t position) const
{
    const std::int64_t maximum = m_bar->maximum();
    const std::int64_t clamped = std::clamp<std::int64_t>(position / m_barScale, 0, maximum);
    // SetRecordTotal keeps the maximum at least 1, so this never divides by zero. For example,
    // width 300, maximum 500 and position 250 give 150 pixels.
    return static_cast<int>(clamped * m_barWidth / maximum);
}

void CMsgDlg::MoveBar()
{
    if (!m_bar)
        return;
    // The bar is touched only when its filled part grows or shrinks by a pixel.
    const int pixels = BarPixels(m_recordPos);
    // For example, on a 300-pixel bar over 30,000 records, the value is set only about once every
    // 100 records.
    if (pixels == m_barPixels)
        return;
    m_barPixels = pixels;
    m_bar->setValue(static_cast<int>(std::clamp<std::int64_t>(m_recordPos / m_barScale, 0, m_bar->maximum())));
}

void CMsgDlg::SetRecordPos(std::int64_t recordNumber)
{
    m_recordPos = recordNumber;
    MoveBar();
}

void CMsgDlg::SetHitCount(std::int64_t hitCount)
{
    m_hitCount = hitCount;
    RefreshNumbers();
}

bool CMsgDlg::IsCanceled() const
{
    return m_canceled;
}

void CMsgDlg::OnCancel()
{
    // Once a Yes is stored, later presses of the cancel button return at once without asking
    // again.
    if (m_canceled)
        return;
    if (m_watcher)
        m_watcher->QuestionOpens();
    // A No leaves m_canceled false, so the question can be asked again later.
    m_canceled = platform::CurrentPrompter().Confirm(CancelQuestion);
    if (m_watcher)
        m_watcher->QuestionAnswered(m_canceled);
}
