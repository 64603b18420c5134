/*
 * Checks the program's built-in resource tables through the res lookup functions. It checks that
 * each expected dialog, menu, icon and animation number resolves and that unused numbers give
 * null. It checks that every dialog caption, control text, menu line and string entry converts to
 * code page 932. It also checks that dialogs, menus, the string table and the pixel-art pictures
 * are consistent in themselves. HasCp932Form wraps the conversion and ExpectWellFormed is the
 * shared check for every picture.
 */
#include "resources/Resources.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "resources/Pictures.h"

namespace {

// A text counts as representable only when cp932::FromUtf8 returns a value; an empty optional
// means some character has no code page 932 form.
bool HasCp932Form(const char* utf8)
{
    return cp932::FromUtf8(utf8).has_value();
}

TEST(Resources, EveryNumberedResourceIsThere)
{
    // Together with the size check below, these nine numbers pin the dialog set exactly: a missing
    // or a tenth dialog fails.
    for (int id : {100, 102, 132, 133, 134, 139, 143, 145, 1097})
        EXPECT_NE(res::FindDialog(id), nullptr) << id;
    EXPECT_EQ(res::AllDialogs().size(), 9u);
    EXPECT_NE(res::FindMenu(128), nullptr);
    EXPECT_NE(res::FindMenu(144), nullptr);
    EXPECT_NE(res::FindIcon(128), nullptr);
    EXPECT_NE(res::FindAnimation(129), nullptr);
    // 101 and menu 129 lie between existing numbers, so these check that a miss returns nullptr
    // rather than a neighbouring resource.
    EXPECT_EQ(res::FindDialog(101), nullptr);
    EXPECT_EQ(res::FindMenu(129), nullptr);
}

TEST(Resources, EveryTextHasACodePage932Form)
{
    for (const res::DialogTemplate* dialog : res::AllDialogs()) {
        EXPECT_TRUE(HasCp932Form(dialog->caption)) << dialog->id;
        for (const res::Control& control : dialog->controls)
            EXPECT_TRUE(HasCp932Form(control.text)) << dialog->id << " " << control.text;
    }
    // FindMenu is dereferenced without a check, so this relies on both menus existing, as the
    // first test asserts.
    for (int menu : {res::kMainMenu, res::kSampleMenu})
        for (const res::MenuLine& line : res::FindMenu(menu)->lines)
            EXPECT_TRUE(HasCp932Form(line.text)) << line.text;
    for (const res::StringEntry& entry : res::StringTable())
        EXPECT_TRUE(HasCp932Form(entry.text)) << entry.id;
}

TEST(Resources, ControlsHaveDistinctNumbersAndLieInsideTheirDialog)
{
    for (const res::DialogTemplate* dialog : res::AllDialogs()) {
        std::set<int> ids;
        for (const res::Control& control : dialog->controls) {
            // Controls carrying kNoId are exempt and may share it; every other id must be unique
            // within its own dialog.
            if (control.id != res::kNoId) {
                EXPECT_TRUE(ids.insert(control.id).second) << dialog->id << " repeats " << control.id;
            }
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            // The extent x + cx may equal the dialog width, so a control ending exactly at the
            // edge passes; for example, x 10 and cx 90 in a dialog 100 wide is accepted.
            EXPECT_LE(control.x + control.cx, dialog->cx) << dialog->id << " " << control.id;
            EXPECT_LE(control.y + control.cy, dialog->cy) << dialog->id << " " << control.id;
        }
    }
}

TEST(Resources, EveryDialogUsesTheNinePointDialogFont)
{
    for (const res::DialogTemplate* dialog : res::AllDialogs()) {
        EXPECT_EQ(std::string(dialog->fontFace), "ＭＳ Ｐゴシック") << dialog->id;
        EXPECT_EQ(dialog->fontPoints, 9) << dialog->id;
    }
}

TEST(Resources, MenusCloseEveryPopupAndNumberEachItemOnce)
{
    for (int id : {res::kMainMenu, res::kSampleMenu}) {
        // depth counts open popups: Popup raises it and End lowers it, so ending at zero means
        // each Popup has its End.
        int depth = 0;
        std::set<int> items;
        for (const res::MenuLine& line : res::FindMenu(id)->lines) {
            if (line.entry == res::MenuEntry::Popup)
                ++depth;
            if (line.entry == res::MenuEntry::End)
                --depth;
            if (line.entry == res::MenuEntry::Item) {
                // Only items are numbered; popups, ends and separators are not counted, and an id
                // may appear once per menu.
                EXPECT_TRUE(items.insert(line.id).second) << line.id;
            }
            // ASSERT stops at the first End without an open Popup, since later depth values would
            // mean nothing.
            ASSERT_GE(depth, 0);
            if (line.entry == res::MenuEntry::Item || line.entry == res::MenuEntry::Separator) {
                // Items and separators must sit inside at least one popup, never at the menu's top
                // level.
                ASSERT_GT(depth, 0);
            }
        }
        EXPECT_EQ(depth, 0) << id;
    }
}

TEST(StringTable, ThePunctuationTooltipHoldsTheThirtyCharactersOfItsKeywordInOrder)
{
    const unsigned char codes[] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
                                   0x2B, 0x3C, 0x2D, 0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E,
                                   0x3F, 0x40, 0x5B, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
    // Building the expectation from the byte array makes the comparison byte for byte, with no
    // text conversion involved.
    const std::string expected(std::begin(codes), std::end(codes));
    ASSERT_TRUE(res::FindString(1093));
    EXPECT_EQ(std::string(*res::FindString(1093)), expected);
    EXPECT_EQ(expected.size(), 30u);
}

TEST(StringTable, EveryEntryDescribesAControlOfTheMainWindowOrTheConditionEditor)
{
    std::set<int> ids;
    // Each string id must be unique and must equal the id of some control in the main dialog or
    // the condition editor.
    for (const res::StringEntry& entry : res::StringTable()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        bool found = false;
        for (int dialog : {res::kMainDialog, res::kConditionEditor})
            for (const res::Control& control : res::FindDialog(dialog)->controls)
                found |= control.id == entry.id;
        EXPECT_TRUE(found) << entry.id;
    }
    EXPECT_EQ(res::FindString(1026), std::optional<std::string_view>("カンマで区切って複数指定、ワイルドカード可"));
    // An id with no entry gives nullopt, not an empty string.
    EXPECT_EQ(res::FindString(1002), std::nullopt);
}

// A picture is well formed when it has exactly height rows, each exactly width characters long,
// and every character is a space or the key of a palette entry.
void ExpectWellFormed(const res::PixelArt& art)
{
    // ASSERT, because checking rows against a wrong count would only add misleading failures.
    ASSERT_EQ(art.rows.size(), static_cast<std::size_t>(art.height));
    for (const char* row : art.rows) {
        const std::string text(row);
        EXPECT_EQ(text.size(), static_cast<std::size_t>(art.width)) << text;
        for (char c : text) {
            bool known = c == ' ';
            for (const res::PaletteEntry& entry : art.palette)
                known |= entry.key == c;
            EXPECT_TRUE(known) << c;
        }
    }
}

TEST(Pictures, TheIconAndTheAnimationAreWellFormed)
{
    ExpectWellFormed(*res::FindIcon(res::kAppIcon));
    ExpectWellFormed(res::pictures::kApplicationIconSmall);
    const res::Animation& animation = *res::FindAnimation(res::kProgressAnimation);
    ExpectWellFormed(animation.background);
    ExpectWellFormed(animation.sprite);
    EXPECT_EQ(animation.frames.size(), 8u);
    EXPECT_EQ(animation.frameMs, 200);
    EXPECT_EQ(animation.width, 48);
    EXPECT_EQ(animation.height, 45);
    // Each frame position must keep the whole sprite inside the 48 by 45 area; for example, a
    // sprite 16 wide placed at x 32 ends exactly at 48 and passes.
    for (const res::SpritePosition& at : animation.frames) {
        EXPECT_LE(at.x + animation.sprite.width, animation.width);
        EXPECT_LE(at.y + animation.sprite.height, animation.height);
    }
}

}  // namespace
