/*
 * Tests that an InputGate blocks mouse and key input to windows that were open before it was made.
 * Windows opened while it lives still get input, and everything is released when it is destroyed.
 */
#include "platform/window/InputGate.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Window {
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(&button);
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        widget.show();
    }
    QWidget widget;
    QPushButton button{QStringLiteral("button")};
    int clicks = 0;
};

TEST(InputGate, OnlyWindowsOpenedAfterTheGateTakeInput)
{
    Window closed;
    {
        platform::InputGate gate;
        Window later;
        QTest::mouseClick(&closed.button, Qt::LeftButton);
        QTest::mouseClick(&later.button, Qt::LeftButton);
        closed.button.setFocus();
        // Keyboard input is blocked as well as clicks.
        QTest::keyClick(&closed.button, Qt::Key_Space);
        EXPECT_EQ(closed.clicks, 0);
        EXPECT_EQ(later.clicks, 1);
    }
    // The gate has left scope, so the earlier window takes input again.
    QTest::mouseClick(&closed.button, Qt::LeftButton);
    EXPECT_EQ(closed.clicks, 1);
}

}  // namespace
