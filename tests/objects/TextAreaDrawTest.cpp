// Wrapping and drawing of the text area object.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "platform/SysUtils.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

const std::string kMark(1, kParagraphMark);

std::vector<std::string> Lines(const TStringList &l)
{
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i)
        v.push_back(l[i]);
    return v;
}

class TextAreaWrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = WhitePanel(10, 10);
        UseFont(panel->Canvas(), *FontOf("DejaVu Sans Mono", 10));
    }
    int32_t W(const std::string &s) { return panel->Canvas().TextWidth(s); }
    std::vector<std::string> Wrap(const std::string &text, int32_t w, int32_t first = 0, int32_t other = 0)
    {
        TStringList l;
        WrapText(panel->Canvas(), text, w, first, other, l);
        return Lines(l);
    }
    std::unique_ptr<TPanel> panel;
};

TEST_F(TextAreaWrap, BreaksAfterTheLastBlankOrInsideALongWord)
{
    using V = std::vector<std::string>;
    const int32_t twoWords = W("aaa bbb ");
    EXPECT_EQ(Wrap("aaa bbb ccc", twoWords), (V{kMark + "aaa bbb ", "ccc"}));
    EXPECT_EQ(Wrap("abcdefghijklmnop", W("abcdefg")), (V{kMark + "abcdefg", "hijklmn", "op"}));
    // Indents count: the first line of a paragraph, or the lines after a break.
    EXPECT_EQ(Wrap("aaa bbb ccc", twoWords + 20, 20, 0), (V{kMark + "aaa bbb ", "ccc"}));
    EXPECT_EQ(Wrap("aaa bbb ccc", twoWords, 20, 0), (V{kMark + "aaa ", "bbb ccc"}));
    EXPECT_EQ(Wrap("aaa bbb ccc ddd", twoWords, 0, W("aa")), (V{kMark + "aaa bbb ", "ccc ", "ddd"}));
}

TEST_F(TextAreaWrap, ParagraphsAndNarrowBoxes)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Wrap("", 100), V{});
    EXPECT_EQ(Wrap("ab\r\ncd\r\n", 100), (V{kMark + "ab", kMark + "cd"}));
    EXPECT_EQ(Wrap("ab\r\n\r\ncd", 100), (V{kMark + "ab", kMark, kMark + "cd"}));
    EXPECT_EQ(Wrap("ab\r", 100), (V{kMark + "ab"}));
    EXPECT_EQ(Wrap(std::string("ab\0cd", 5), 100), (V{kMark + "ab"}));
    // Narrower than a character: an empty line for each further character, then the rest.
    EXPECT_EQ(Wrap("abc\r\nd", 0), (V{kMark, "", "", "abc", kMark, "d"}));
    EXPECT_EQ(Wrap("abc", -5), (V{kMark, "", "", "abc"}));
    // Lines hold at most 255 bytes.
    EXPECT_EQ(Wrap(std::string(300, 'x'), 1 << 30), (V{kMark + std::string(254, 'x')}));
}

// The plain rule, character by character, measuring each line afresh.
std::vector<std::string> PlainWrap(TCanvas &c, const std::string &text, int32_t w, int32_t first,
                                   int32_t other)
{
    std::vector<std::string> out;
    auto add = [&](const std::string &s, bool para) {
        out.push_back(Utf8Left((para ? kMark : "") + s, 255));
    };
    auto width = [&](const std::string &s) { return c.TextWidth(Utf8Left(s, 255)); };
    // Whole UTF-8 characters: a lead byte and the continuation bytes after it.
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t e = i + 1;
        while (e < text.size() && (static_cast<unsigned char>(text[e]) & 0xC0) == 0x80)
            ++e;
        chars.push_back(text.substr(i, e - i));
        i = e;
    }
    std::vector<size_t> lens; // byte length of each character of line
    std::string line;
    bool newPara = true;
    for (size_t i = 0; i < chars.size(); ++i) {
        line += chars[i];
        lens.push_back(chars[i].size());
        int32_t ind = newPara ? first : other;
        if (chars[i] == "\r") {
            line.pop_back();
            add(line, newPara);
            line.clear();
            lens.clear();
            if (i + 1 < chars.size())
                ++i;
            newPara = true;
        } else if (width(line) + ind > w) {
            size_t k = line.rfind(' ');
            k = k == std::string::npos ? 0 : k + 1;
            if (k == 0) {
                // Count down by whole characters.
                k = line.size();
                size_t n = lens.size();
                while (k > 0 && width(line.substr(0, k)) + ind > w)
                    k -= lens[--n];
            }
            size_t cut = 0, dropped = 0;
            while (cut < k)
                cut += lens[dropped++];
            lens.erase(lens.begin(), lens.begin() + static_cast<std::ptrdiff_t>(dropped));
            add(line.substr(0, k), newPara);
            newPara = false;
            line.erase(0, k);
        }
    }
    if (!line.empty())
        add(line, newPara);
    return out;
}

TEST_F(TextAreaWrap, SameLinesAsThePlainRuleInAProportionalFont)
{
    UseFont(panel->Canvas(), *FontOf("DejaVu Sans", 11));
    std::mt19937 rng(7);
    const std::string alphabet = "aaaeeiilmnoWWw.,  fiAVTo\r";
    for (int round = 0; round < 100; ++round) {
        std::string text;
        int len = 1 + static_cast<int>(rng() % 400);
        for (int i = 0; i < len; ++i) {
            char ch = alphabet[rng() % alphabet.size()];
            text += ch;
            if (ch == '\r')
                text += '\n';
        }
        int32_t w = static_cast<int32_t>(rng() % 200) - 10;
        int32_t first = static_cast<int32_t>(rng() % 30), other = static_cast<int32_t>(rng() % 30);
        ASSERT_EQ(Wrap(text, w, first, other), PlainWrap(panel->Canvas(), text, w, first, other))
            << "round " << round;
    }
}

// Characters of several bytes, lone CRs (also last, also twice), LFs without a CR, lines
// longer than 255 bytes, indents wider than the box and boxes of no width.
TEST_F(TextAreaWrap, SameLinesAsThePlainRuleOnAwkwardTexts)
{
    UseFont(panel->Canvas(), *FontOf("DejaVu Sans", 11));
    std::mt19937 rng(11);
    const std::vector<std::string> alphabet = {
        "a",  "e",    "i",  "W", "m", " ", " ", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e",
        "\r", "\r\n", "\n", "."};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int len = 1 + static_cast<int>(rng() % 700);
        for (int i = 0; i < len; ++i)
            text += alphabet[rng() % alphabet.size()];
        // Mostly long runs without a CR, so that lines reach past 255 bytes.
        if (round % 2)
            std::erase(text, '\r');
        int32_t w = static_cast<int32_t>(rng() % 4000) - 100;
        if (round % 5 == 0)
            w = static_cast<int32_t>(rng() % 12) - 6;
        int32_t first = static_cast<int32_t>(rng() % 80) - 10, other = static_cast<int32_t>(rng() % 80) - 10;
        ASSERT_EQ(Wrap(text, w, first, other), PlainWrap(panel->Canvas(), text, w, first, other))
            << "round " << round;
    }
}

// Texts many times longer than what one line looks at, in long paragraphs, broken at
// blanks, inside words and at characters of several bytes, in narrow and wide boxes.
TEST_F(TextAreaWrap, SameLinesAsThePlainRuleOverLongTexts)
{
    UseFont(panel->Canvas(), *FontOf("DejaVu Sans", 11));
    std::mt19937 rng(5);
    const std::vector<std::string> alphabet = {"a",  "e", "W", "m", " ", "\xc3\xa9", "\xe2\x82\xac",
                                               "fi", "."};
    // Boxes that take lines of about 255 bytes come last.
    const int32_t widths[] = {60, 150, 230, 1400, 1650};
    for (int round = 0; round < 5; ++round) {
        std::string text;
        while (text.size() < (round < 3 ? 12000u : 30000u)) {
            text += alphabet[rng() % alphabet.size()];
            if (round == 1 && rng() % 900 == 0)
                text += "\r\n";
        }
        if (round == 2)
            std::erase(text, ' ');
        const int32_t w = widths[round];
        ASSERT_EQ(Wrap(text, w, 7, 3), PlainWrap(panel->Canvas(), text, w, 7, 3)) << "round " << round;
    }
}

// Kerned pairs and ligatures (AV, To, fi, ffl), Greek and Cyrillic letters, in several
// sizes and weights: where the characters' widths do not simply add up, the lines still
// break as the plain rule measures them.
TEST_F(TextAreaWrap, SameLinesAsThePlainRuleWhereKerningAndLigaturesMeet)
{
    std::mt19937 rng(3);
    const std::vector<std::string> alphabet = {"f", "f",        "i",        "l", "A", "V",   "T",
                                               "o", "y",        "r",        ".", " ", " ",   "W",
                                               "a", "\xce\xb1", "\xd0\x96", "L", "'", "\r\n"};
    struct Style {
        const char *face;
        int32_t pointSize;
        TFontAttributes attributes;
    };
    const Style styles[] = {{"DejaVu Sans", 8, 0},
                            {"DejaVu Sans", 13, faBold},
                            {"DejaVu Serif", 22, faItalic},
                            {"DejaVu Sans", 48, faBold | faItalic}};
    for (const Style &st : styles) {
        auto font = FontOf(st.face, st.pointSize);
        font->Attributes = st.attributes;
        UseFont(panel->Canvas(), *font);
        for (int round = 0; round < 40; ++round) {
            std::string text;
            int len = 1 + static_cast<int>(rng() % 300);
            for (int i = 0; i < len; ++i)
                text += alphabet[rng() % alphabet.size()];
            int32_t w = static_cast<int32_t>(rng() % 500) + 10;
            int32_t first = static_cast<int32_t>(rng() % 30), other = static_cast<int32_t>(rng() % 30);
            ASSERT_EQ(Wrap(text, w, first, other), PlainWrap(panel->Canvas(), text, w, first, other))
                << st.face << " " << st.pointSize << " round " << round;
        }
    }
}

// Letters with combining accents (the same accent stacked, too), tabs, controls, soft
// hyphens and joiners: where characters are not as wide together as apart, the lines break
// as the plain rule measures them, in narrow boxes as in wide ones.
TEST_F(TextAreaWrap, SameLinesAsThePlainRuleWhereWidthsDoNotAddUp)
{
    UseFont(panel->Canvas(), *FontOf("DejaVu Sans", 10));
    const std::vector<std::vector<std::string>> alphabets = {
        {"e\xcc\x81", "e\xcc\x81", "a\xcc\x88", "o", "\xcc\xa7", "\xcc\x81\xcc\x81", " ", "\r\n"},
        {"a", "W", "\t", "\xc2\xad", "\xe2\x80\x8d", "\x01", "\x1e", " ", "\r", "\n"},
    };
    std::mt19937 rng(13);
    for (size_t k = 0; k < alphabets.size(); ++k)
        for (int round = 0; round < 40; ++round) {
            std::string text;
            const int len = 1 + static_cast<int>(rng() % 400);
            for (int i = 0; i < len; ++i)
                text += alphabets[k][rng() % alphabets[k].size()];
            int32_t w = static_cast<int32_t>(rng() % 300) - 10;
            if (round % 4 == 0)
                w = static_cast<int32_t>(rng() % 14);
            int32_t first = static_cast<int32_t>(rng() % 30), other = static_cast<int32_t>(rng() % 30);
            ASSERT_EQ(Wrap(text, w, first, other), PlainWrap(panel->Canvas(), text, w, first, other))
                << "alphabet " << k << " round " << round;
        }
}

// Draw: lines, indents and alignments as written plainly at their places.
struct DrawCase {
    bool firstLineIndent;
    int16_t h, v;
};

class TextAreaDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(TextAreaDraw, LinesStandWhereTheAlignmentPutsThem)
{
    const DrawCase c = GetParam();
    constexpr int32_t kX = 20, kY = 30, kH = 120;
    auto panel = WhitePanel(250, 200);
    TTextAreaCtrlObject a;
    a.Init(panel.get());
    a.Font = FontOf("DejaVu Sans Mono", 10);
    a.Text = "aaa bbb ccc\r\nddd";
    a.Indent = 20;
    a.FirstLineIndent = c.firstLineIndent;
    a.HAlign = c.h;
    a.VAlign = c.v;

    auto ref = WhitePanel(250, 200);
    TCanvas &rc = ref->Canvas();
    UseFont(rc, *a.Font);
    const int32_t w = rc.TextWidth("aaa bbb ") + 20;
    const int32_t lh = rc.TextHeight(a.Text);
    a.Display_x = kX;
    a.Display_y = kY;
    a.Display_Width = w;
    a.Display_height = kH;
    a.Draw();

    // Three lines: "aaa bbb " and "ddd" begin paragraphs, "ccc" follows a break.
    const char *lines[] = {"aaa bbb ", "ccc", "ddd"};
    const bool starts[] = {true, false, true};
    int32_t top = c.v == 0 ? 2 * lh : c.v == 1 ? kH / 2 + (2 * lh) / 2 - lh / 2 : kH - lh;
    for (int i = 0; i < 3; ++i) {
        int32_t x = 0;
        if (c.h == 0)
            x = starts[i] == c.firstLineIndent ? 20 : 0;
        else if (c.h == 1)
            x = w / 2 - rc.TextWidth(lines[i]) / 2;
        else
            x = w - rc.TextWidth(lines[i]);
        rc.TextOut(kX + x, kY + top - i * lh, lines[i]);
    }
    EXPECT_EQ(FirstDifference(*panel, *ref), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAreaDraw,
                         ::testing::Values(DrawCase{true, 0, 0}, DrawCase{false, 0, 2}, DrawCase{true, 1, 1},
                                           DrawCase{false, 2, 2}));

TEST(TextAreaDrawClip, LinesBelowTheBoxAreCut)
{
    auto panel = WhitePanel(200, 200);
    TTextAreaCtrlObject a;
    a.Init(panel.get());
    a.Font = FontOf("DejaVu Sans Mono", 10);
    a.Text = "one\r\ntwo\r\nthree\r\nfour";
    a.VAlign = 2;
    a.Display_x = 10;
    a.Display_y = 100;
    a.Display_Width = 150;
    a.Display_height = 25;
    a.Draw();
    TRect ink = InkBounds(*panel, NotWhite);
    EXPECT_GE(ink.Bottom, 100);
    EXPECT_LE(ink.Top, 125);
    EXPECT_LT(ink.Bottom, 105); // the second line shows, cut at the bottom
}

// A block taller than its box shows the lines that fall into the box, as if every line
// were drawn and clipped.
TEST(TextAreaDrawClip, ATallBlockShowsTheLinesInTheBox)
{
    for (int16_t v : std::initializer_list<int16_t>{0, 1, 2, 7}) // any other value is taken as 0
        for (int32_t width : {150, 3}) { // a box narrower than a character breaks at every one
            auto panel = WhitePanel(200, 200);
            TTextAreaCtrlObject a;
            a.Init(panel.get());
            a.Font = FontOf("DejaVu Sans", 10);
            for (int i = 0; i < 40; ++i)
                a.Text += "line " + std::to_string(i) + " with some words in it\r\n";
            a.VAlign = v;
            a.HAlign = 1;
            a.Display_x = 10;
            a.Display_y = 50;
            a.Display_Width = width;
            a.Display_height = 60;
            a.Draw();

            auto ref = WhitePanel(200, 200);
            TCanvas &rc = ref->Canvas();
            UseFont(rc, *a.Font);
            TStringList lines;
            WrapText(rc, a.Text, a.Display_Width, 0, 0, lines);
            const int32_t lh = rc.TextHeight(a.Text), n = lines.Count();
            int32_t yOff = v == 1 ? a.Display_height / 2 + ((n - 1) * lh) / 2 - lh / 2 :
                v == 2            ? a.Display_height - lh :
                                    (n - 1) * lh;
            const TRect box = a.GetRect();
            for (int i = 0; i < n; ++i, yOff -= lh) {
                std::string s = lines[i].substr(lines[i][0] == kParagraphMark ? 1 : 0);
                rc.TextRect(box, a.Display_x + a.Display_Width / 2 - rc.TextWidth(s) / 2, a.Display_y + yOff,
                            s);
                if (yOff < 0)
                    break;
            }
            EXPECT_EQ(FirstDifference(*panel, *ref), "") << "VAlign " << v << " width " << width;
            // Something shows; at the top of the narrow box only the empty lines that its first
            // characters leave.
            if (v != 2 || width > 3) {
                EXPECT_LT(InkBounds(*panel, NotWhite).Left, 200) << "VAlign " << v;
            }
        }
}

// A text area of several paragraphs of accented words, drawn at the bottom of its box on a
// panel of its own.
std::unique_ptr<TTextAreaCtrlObject> KeptArea(TPanel *panel)
{
    auto a = std::make_unique<TTextAreaCtrlObject>();
    a->Init(panel);
    a->Font = FontOf("DejaVu Sans", 10);
    for (int i = 0; i < 12; ++i)
        a->Text += "me\xcc\x81tier ve\xcc\x81ritable " + std::to_string(i) + (i % 4 == 3 ? "\r\n" : " ");
    a->Indent = 12;
    a->Display_x = 10;
    a->Display_y = 20;
    a->Display_Width = 170;
    a->Display_height = 200;
    return a;
}

// The lines a text area has drawn are kept for its next draws; whatever they were wrapped
// for that changes (the text, even at the same length, the font, the width of the box, the
// indents) wraps them afresh, so that it draws as a new text area of the same settings.
TEST(TextAreaKeptLines, AfterEachChangeTheAreaDrawsAsANewOne)
{
    struct Change {
        const char *what;
        std::function<void(TTextAreaCtrlObject &)> apply;
    };
    const Change changes[] = {
        {"nothing", [](TTextAreaCtrlObject &) {}},
        {"a letter of the text", [](TTextAreaCtrlObject &a) { a.Text[4] = 'W'; }},
        {"the text", [](TTextAreaCtrlObject &a) { a.Text = "short\r\ntext"; }},
        {"the point size", [](TTextAreaCtrlObject &a) { a.Font->PointSize = 12; }},
        {"the face", [](TTextAreaCtrlObject &a) { a.Font = FontOf("DejaVu Serif", 10); }},
        {"bold", [](TTextAreaCtrlObject &a) { a.Font->Attributes = faBold; }},
        {"the width", [](TTextAreaCtrlObject &a) { a.Display_Width -= 9; }},
        {"the indent", [](TTextAreaCtrlObject &a) { a.Indent = 30; }},
        {"the indented lines", [](TTextAreaCtrlObject &a) { a.FirstLineIndent = true; }},
        {"right alignment", [](TTextAreaCtrlObject &a) { a.HAlign = 2; }},
        {"top alignment and the place",
         [](TTextAreaCtrlObject &a) {
             a.VAlign = 2;
             a.Display_x += 5;
             a.Display_y -= 7;
             a.Display_height -= 30;
         }},
    };
    for (const Change &c : changes) {
        auto panel = WhitePanel(200, 240);
        auto a = KeptArea(panel.get());
        a->Draw();
        c.apply(*a);
        panel->Canvas().FillRect(TRect{0, 0, 200, 240}, clWhite);
        a->Draw();

        auto ref = WhitePanel(200, 240);
        Reloaded(*a, ref.get())->Draw();
        EXPECT_EQ(FirstDifference(*panel, *ref), "") << c.what;
        EXPECT_LT(InkBounds(*panel, NotWhite).Left, 200) << c.what;
    }
}

// Drawn through a converter (as on paper) the lines are wrapped in the converted box
// and the canvas's font, whatever the area kept for its panel; the panel's draws after it
// stay as they were.
TEST(TextAreaKeptLines, ADrawThroughAConverterWrapsAfresh)
{
    auto panel = WhitePanel(200, 240);
    auto a = KeptArea(panel.get());
    a->Draw();
    auto before = WhitePanel(200, 240);
    Reloaded(*a, before.get())->Draw();

    TPrinterConvert pc;
    pc.ScaleX = 0.8;
    pc.ScaleY = 1.25;
    auto paper = WhitePanel(240, 300);
    a->DrawOn(paper->Canvas(), &pc);
    auto ref = WhitePanel(240, 300);
    Reloaded(*a, nullptr)->DrawOn(ref->Canvas(), &pc);
    EXPECT_EQ(FirstDifference(*paper, *ref), "");
    EXPECT_LT(InkBounds(*paper, NotWhite).Left, 240);

    panel->Canvas().FillRect(TRect{0, 0, 200, 240}, clWhite);
    a->Draw();
    EXPECT_EQ(FirstDifference(*panel, *before), "");
}

} // namespace
