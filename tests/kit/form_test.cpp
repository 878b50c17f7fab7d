// Data-entry forms: masks, typing, editing, moving between fields, Enter and Esc.
#include <gtest/gtest.h>

#include <cstring>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::attrAt;
using test::ScriptedKit;

// In these cases a <…> group takes one of its listed characters, # takes a digit, and a quoted
// character shows in the field but is not stored, so "123190" is stored and shows as 12/31/90.
constexpr const char* kDateMask = "<01>#'/'<0123>#'/'<89>#";
// Ten slots that take any character; the stored value is padded with spaces to all ten.
constexpr const char* kNameMask = "**********";

// A borderless form window at the screen's corner with one field at row 0, column 2.
struct OneField : ScriptedKit {
  char buffer[16] = {};
  // The buffer holds 16 bytes, so start must be at most 15 characters; the field's tag is 1, the
  // tag formRead(1) starts on.
  OneField(const char* mask, int flags, const char* start, int mode) {
    std::strcpy(buffer, start);
    EXPECT_TRUE(kit.openWindow(0, 0, 4, 30, Border::None, Attr{0x70}, Attr{0x70}));
    // The first attribute is for fields at rest and the second for the field being edited, as the
    // attribute checks below show.
    kit.formBegin(Attr{0x70}, Attr{0x1F}, 1);
    EXPECT_TRUE(kit.formField(0, 2, flags, buffer, mask, 1, mode));
  }
};

TEST(FormTest, TypingThroughMasks) {
  struct Case {
    const char* mask;
    int flags;
    const char* start;
    int mode;
    std::string typed;
    const char* stored;
    const char* shown;
  };
  // Flag 4 upper-cases what is typed; mode 1 keeps the starting text and mode 0 blanks it, which
  // is why the "xyz" case stores ten spaces.
  const Case cases[] = {
      {kDateMask, 0, "", 0, "123190\r", "123190", "12/31/90"},
      {kDateMask, 0, "", 0, "5a1x2#43z1q9x9\r", "123199", "12/31/99"},  // refused keys skipped
      {kDateMask, 4, "010591", 1, "\r", "010591", "01/05/91"},
      {kNameMask, 4, "", 0, "bob 1!\r", "BOB 1!    ", "BOB 1!"},
      {kNameMask, 0, "", 0, "bob\r", "bob       ", "bob"},
      {kNameMask, 4, "xyz", 0, "\r", "          ", ""},
      {kNameMask, 4, "JOHN SMITH", 1, "bo\r", "BO        ", "BO"},  // a first letter replaces
      {"<AB>'-'##", 4, "", 0, "ca12\r", "A12", "A-12"},
      {kNameMask, 4, "", 0, "abcdefghijklm\r", "ABCDEFGHIM",
       "ABCDEFGHIM"},  // the last slot retyped
  };
  for (const Case& c : cases) {
    OneField f(c.mask, c.flags, c.start, c.mode);
    f.term.text(c.typed);
    EXPECT_TRUE(f.kit.formRead(1)) << c.typed;
    EXPECT_STREQ(f.buffer, c.stored) << c.typed;
    std::string shown = std::string("  ") + c.shown;
    // The field starts at column 2 and the row is compared without trailing blanks; for an empty
    // field find_last_not_of gives npos, npos + 1 wraps to 0, and the expected row is "".
    EXPECT_EQ(f.kit.screen().rowText(0), shown.substr(0, shown.find_last_not_of(' ') + 1))
        << c.typed;
  }
}

TEST(FormTest, EditingKeysWithinAField) {
  struct Case {
    const char* start;
    std::vector<Key> keys;
    const char* stored;
  };
  // Delete blanks the slot under the cursor without moving the rest left, and Left stops at the
  // first slot.
  const Case cases[] = {
      {"ABC", {keys::End, keys::Backspace, keys::Backspace, charKey('x')}, "ABC    X  "},
      {"ABC", {keys::Right, keys::Right, keys::Right, keys::Backspace, charKey('z')}, "ABZ       "},
      {"ABC", {keys::Right, keys::Delete}, "A C       "},
      {"ABC", {keys::Right, keys::Left, keys::Left, charKey('q')}, "QBC       "},
      {"ABCDEFGHIJ", {keys::End, keys::Backspace, keys::Backspace}, "ABCDEFGH  "},
      {"ABC", {keys::Backspace, charKey('k')}, "KBC       "},  // an edit key first keeps the text
  };
  for (const Case& c : cases) {
    OneField f(kNameMask, kFieldUpper, c.start, 1);
    for (Key key : c.keys) f.term.key(key);
    f.term.key(keys::Enter);
    EXPECT_TRUE(f.kit.formRead(1));
    EXPECT_STREQ(f.buffer, c.stored) << c.stored;
  }
}

// Three fields as in a search dialog: a name and two dates.
struct ThreeFields : ScriptedKit {
  // Each buffer holds its mask's stored characters plus the terminator: ten for the name, six for
  // each date.
  char name[11] = "SMITH";
  char from[7] = "010190";
  char to[7] = "123190";
  ThreeFields() {
    EXPECT_TRUE(kit.openWindow(5, 5, 15, 60, Border::Double, Attr{0x70}, Attr{0x70}));
    kit.formBegin(Attr{0x70}, Attr{0x4F}, 3);
    // Window rows 1, 3 and 5 at column 20 lie inside the double border, on screen rows 7, 9 and 11
    // from column 26.
    EXPECT_TRUE(kit.formField(1, 20, 4, name, kNameMask, 1, 1));
    EXPECT_TRUE(kit.formField(3, 20, 4, from, kDateMask, 2, 1));
    EXPECT_TRUE(kit.formField(5, 20, 4, to, kDateMask, 3, 1));
  }
};

TEST(FormTest, MovingBetweenFieldsAndEnterOnTheLast) {
  struct Case {
    std::vector<Key> keys;
    int firstTag;
    const char* name;
    const char* from;
    const char* to;
  };
  // Enter moves to the next field and ends the read only on the last; starting on tag 3, typing
  // "06" changes only the last date.
  const Case cases[] = {
      {{keys::Enter, keys::Enter, keys::Enter}, 1, "SMITH     ", "010190", "123190"},
      {{keys::Tab, charKey('0'), charKey('2'), keys::Down, charKey('1'), keys::Enter},
       1,
       "SMITH     ",
       "020190",
       "123190"},
      {{keys::Down, keys::Up, charKey('j'), keys::Enter, keys::Enter, keys::Enter},
       1,
       "J         ",
       "010190",
       "123190"},
      {{keys::Tab, keys::Tab, keys::Tab, charKey('k'), keys::ShiftTab, keys::Enter},
       1,
       "K         ",
       "010190",
       "123190"},  // Tab goes round, Shift-Tab back
      {{charKey('0'), charKey('6'), keys::Enter}, 3, "SMITH     ", "010190", "063190"},
  };
  for (const Case& c : cases) {
    ThreeFields f;
    for (Key key : c.keys) f.term.key(key);
    EXPECT_TRUE(f.kit.formRead(c.firstTag));
    EXPECT_STREQ(f.name, c.name);
    EXPECT_STREQ(f.from, c.from);
    EXPECT_STREQ(f.to, c.to);
    // No key is left unread, so each read ended on the script's last key and not before.
    EXPECT_EQ(f.term.remaining(), 0u);
  }
}

TEST(FormTest, EscEndsWithMinusOneAndKeepsTheBuffers) {
  ThreeFields f;
  f.term.text("jones\t0202");
  f.term.key(keys::Esc);
  // Esc makes formRead false and writes nothing back: the buffers keep even their unpadded
  // starting text.
  EXPECT_FALSE(f.kit.formRead(1));
  EXPECT_STREQ(f.name, "SMITH");
  EXPECT_STREQ(f.from, "010190");
}

TEST(FormTest, EditedFieldShowsInTheEditAttributeWithTheCursorInIt) {
  ThreeFields f;
  f.term.key(keys::Tab).key(keys::Right).mark("second").key(keys::Esc);
  EXPECT_FALSE(f.kit.formRead(1));  // ended by Esc
  const Screen& s = f.term.at("second");
  // openWindow takes the right column, not a width: the window spans columns 5 to 60, so 20
  // blanks, the eight-character date and 26 blanks fill the inside.
  EXPECT_EQ(s.rowText(9), "     ║                    01/01/90" + std::string(26, ' ') + "║");
  EXPECT_EQ(attrAt(s, 7, 26), 0x70);  // the name field, left
  EXPECT_EQ(attrAt(s, 9, 26), 0x4F);
  EXPECT_EQ(attrAt(s, 9, 28), 0x4F);  // the literal slash is part of the field
  // One Right from the date's first slot at column 26 gives column 27.
  EXPECT_EQ(f.term.cursorAt("second").row, 9);
  EXPECT_EQ(f.term.cursorAt("second").col, 27);
}

TEST(FormTest, HotKeysActWhileReadingAForm) {
  ThreeFields f;
  int helps = 0;
  f.kit.defineHotKey(
      keys::F1, [&] { ++helps; }, keys::None);
  // A null handler with a return key makes F10 read as Esc, ending the form.
  f.kit.defineHotKey(keys::F10, nullptr, keys::Esc);
  f.term.keys({keys::F1, keys::F10});
  EXPECT_FALSE(f.kit.formRead(1));
  EXPECT_EQ(helps, 1);
}

TEST(FormTest, RefusedFields) {
  ScriptedKit k;
  char buf[40] = "";
  k.kit.formBegin(Attr{0x70}, Attr{0x70}, 1);
  EXPECT_FALSE(k.kit.formField(0, 0, 0, buf, kNameMask, 1, 0));  // no window
  EXPECT_TRUE(k.kit.openWindow(0, 0, 4, 11, Border::Single, Attr{0x70}, Attr{0x70}));
  // An unclosed group, an unclosed quote and a mask of literals alone are each refused.
  EXPECT_FALSE(k.kit.formField(0, 0, 0, buf, "<01#", 1, 0));
  EXPECT_FALSE(k.kit.formField(0, 0, 0, buf, "'ab", 1, 0));
  EXPECT_FALSE(k.kit.formField(0, 0, 0, buf, "'ab'", 1, 0));     // nothing stored
  // The single border leaves columns 1 to 10 and rows 1 to 3 inside, so ten slots from inside
  // column 1 overrun the border, as does inside row 3.
  EXPECT_FALSE(k.kit.formField(0, 1, 0, buf, kNameMask, 1, 0));  // wider than the window
  EXPECT_FALSE(k.kit.formField(3, 0, 0, buf, kNameMask, 1, 0));
  // Every field was refused, so there is nothing to read.
  EXPECT_FALSE(k.kit.formRead(1));  // no field
}

}  // namespace
}  // namespace kit
