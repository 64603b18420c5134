// The desktop's message boxes carry the main window's caption, whatever they
// say and whichever buttons they show.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/window/DesktopPrompter.h"

namespace {

// Asks once with each icon and button kind and reads the caption of each box shown.
TEST(MessageBoxCaption, EveryMessageBoxIsCaptionedWithTheProgramsName)
{
    struct Box {
        platform::MessageIcon icon;
        platform::MessageButtons buttons;
    };
    for (const Box box : {Box{platform::MessageIcon::Stop, platform::MessageButtons::Ok},
                          Box{platform::MessageIcon::Information, platform::MessageButtons::Ok},
                          Box{platform::MessageIcon::Question, platform::MessageButtons::YesNo}}) {
        // The default caption makes the check fail if no message box was ever shown.
        QString caption = QStringLiteral("(no box shown)");
        // A zero timer runs inside Ask's modal loop, while the box is the active modal widget.
        QTimer::singleShot(0, [&caption] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            caption = shown->windowTitle();
            // Closing the box ends Ask so the loop can continue.
            shown->done(0);
        });
        platform::DesktopPrompter prompter;
        prompter.Ask("text", box.icon, box.buttons);
        EXPECT_EQ(caption.toStdString(), "ロデストレル");
    }
}

}  // namespace
