#pragma once
// The twelve character groups of the sample code dialog: the radio button
// that chooses each and the code ranges it shows. Codes are Shift-JIS lead
// byte times 256 plus trail byte; a group has one or two inclusive ranges.
// These ranges belong to the dialog; the matcher's keyword classes have
// their own.

#include <array>
#include <cstdint>

struct SampleGroup {
    int radioId;
    std::uint16_t lo1, hi1;
    std::uint16_t lo2, hi2;  // 0, 0: no second range
};

inline constexpr std::array<SampleGroup, 12> kSampleGroups = {{
    {1105, 0x8140, 0x819E, 0, 0},            // 記号１
    {1107, 0x819F, 0x81FC, 0, 0},            // 記号２
    {1109, 0x824F, 0x829A, 0, 0},            // 英数字
    {1110, 0x829F, 0x82F1, 0, 0},            // ひらがな
    {1111, 0x8340, 0x8396, 0, 0},            // カタカナ
    {1112, 0x839F, 0x83FC, 0, 0},            // ギリシャ文字
    {1113, 0x8440, 0x849E, 0, 0},            // ロシア文字
    {1114, 0x889F, 0x989E, 0, 0},            // 第一水準
    {1115, 0x989F, 0x9FFC, 0xE040, 0xEAFC},  // 第二水準
    {1116, 0x849F, 0x889E, 0, 0},            // 特殊文字
    {1117, 0xF040, 0xF9FC, 0, 0},            // 外字文字
    {1118, 0xEB40, 0xEFFC, 0xFA40, 0xFCFC},  // 拡張文字
}};
