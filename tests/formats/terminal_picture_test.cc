// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/terminal_picture.hh"

namespace gbw {
namespace {

// Answers as the terminals gave them to the picture queries.
constexpr const char* xterm_vt340 = "\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c";
constexpr const char* xterm_vt420 = "\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2;6;9;15;16;22;28c";
constexpr const char* tmux = "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c";
constexpr const char* kitty = "\x1b_Gi=31;OK\x1b\\\x1b[4;800;1200t\x1b[6;20;10t"
                              "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c";

TEST(TerminalPicture, TheProtocolComesFromTheAnswers) {
    const struct {
        std::string answers;
        const char* program_name;
        PictureProtocol protocol;
        bool answered;
    } cases[] = {
        {xterm_vt340, "", PictureProtocol::sixel, true},
        {xterm_vt420, "", PictureProtocol::none, true},
        {tmux, "", PictureProtocol::none, true},
        {kitty, "", PictureProtocol::kitty, true},
        // A key typed while the terminal answered is no answer of its own.
        {std::string("x") + xterm_vt340, "", PictureProtocol::sixel, true},
        // Refused kitty graphics leave the device attributes to decide.
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", "", PictureProtocol::sixel, true},
        {"\x1bP>|iTerm2 3.4.19\x1b\\\x1b[?62;4c", "", PictureProtocol::iterm, true},
        // The name the environment gives counts only where the terminal told none.
        {"\x1b[?62;22c", "WezTerm", PictureProtocol::iterm, true},
        {tmux, "iTerm.app", PictureProtocol::none, true},
        {"\x1b[?62;22c", "xterm", PictureProtocol::none, true},
        // No answer in time, or an answer cut short.
        {"", "", PictureProtocol::none, false},
        {"\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4", "", PictureProtocol::none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.answers) + " " + c.program_name);
        const TerminalPictures pictures = pictures_from_answers(c.answers, c.program_name);
        EXPECT_EQ(pictures.protocol, c.protocol);
        EXPECT_EQ(pictures.answered, c.answered);
        EXPECT_EQ(answers_complete(c.answers), c.answered);
    }
}

TEST(TerminalPicture, SizesComeFromTheWindowReports) {
    const TerminalPictures k = pictures_from_answers(kitty, "");
    EXPECT_EQ(k.window, (PixelSize{1200, 800}));
    EXPECT_EQ(k.cell, (PixelSize{10, 20}));
    const TerminalPictures x = pictures_from_answers(xterm_vt340, "");
    EXPECT_EQ(x.window, PixelSize{});
    EXPECT_EQ(x.cell, PixelSize{});
    // A report of nothing is none.
    EXPECT_EQ(pictures_from_answers("\x1b[4;0;0t\x1b[?1c", "").window, PixelSize{});
}

TEST(TerminalPicture, TheLinuxConsoleIsNotAskedOfKittyGraphics) {
    EXPECT_TRUE(picture_queries(true).starts_with("\x1b_G"));
    EXPECT_EQ(picture_queries(false), "\x1b[14t\x1b[16t\x1b[>0q\x1b[c");
    EXPECT_TRUE(picture_queries(true).ends_with(picture_queries(false)));
}

TEST(TerminalPicture, ProtocolNames) {
    EXPECT_EQ(protocol_named("sixel"), PictureProtocol::sixel);
    EXPECT_EQ(protocol_named("kitty"), PictureProtocol::kitty);
    EXPECT_EQ(protocol_named("iterm"), PictureProtocol::iterm);
    EXPECT_EQ(protocol_named("png"), std::nullopt);
    EXPECT_EQ(protocol_named(""), std::nullopt);
}

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(TerminalPicture, PictureSizes) {
    // A PNG's signature and the start of its IHDR: 720 by 400.
    const std::vector<std::uint8_t> png{0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,    13,   'I',  'H',  'D',  'R',
                                        0,    0,   0x02, 0xD0, 0,    0,    0x01, 0x90};
    EXPECT_EQ(picture_size(PictureProtocol::kitty, png), (PixelSize{720, 400}));
    EXPECT_EQ(picture_size(PictureProtocol::iterm, std::span(png).first(20)), PixelSize{});
    EXPECT_EQ(picture_size(PictureProtocol::sixel, bytes("\x1bPq\"1;1;640;400#0;2;0;0;0")),
              (PixelSize{640, 400}));
    EXPECT_EQ(picture_size(PictureProtocol::sixel, bytes("\x1bPq#0;2;0;0;0")), PixelSize{});
}

TEST(TerminalPicture, StreamsKeepTheCursorAndThePlacingMovesItBelow) {
    const std::vector<std::uint8_t> png = bytes("PNG!");
    EXPECT_EQ(picture_stream(PictureProtocol::iterm, png, {8, 16}),
              "\x1b]1337;File=inline=1;size=4;width=8px;height=16px;preserveAspectRatio=0;"
              "doNotMoveCursor=1:UE5HIQ==\a");
    EXPECT_EQ(picture_stream(PictureProtocol::kitty, png, {8, 16}),
              "\x1b_Ga=T,f=100,t=d,C=1,q=2,m=0;UE5HIQ==\x1b\\");
    EXPECT_EQ(picture_stream(PictureProtocol::sixel, png, {8, 16}), "PNG!");
    // Three rows scrolled into view, the picture at their start, the cursor on the row below.
    EXPECT_EQ(picture_below_cursor("P", 3), "\n\n\n\r\x1b[3A\x1b"
                                            "7P\x1b"
                                            "8\x1b[3B\r");
}

} // namespace
} // namespace gbw
