// Data-entry forms: fields described by masks (* any printable character, # a digit,
// <set> one of the set, 'text' shown and not stored), edited in turn until Enter on the
// last field or Esc.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

constexpr std::string_view kDigits = "0123456789";

// The mask as slots; false when a set or a literal is not closed.
bool parseMask(std::string_view mask, std::vector<FormSlot>& slots) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c == '<' || c == '\'') {
      char close = c == '<' ? '>' : '\'';
      std::size_t end = mask.find(close, i + 1);
      if (end == std::string_view::npos) return false;
      std::string_view inside = mask.substr(i + 1, end - i - 1);
      if (c == '<') {
        if (inside.empty()) return false;
        slots.push_back(FormSlot{0, std::string(inside)});
      } else {
        for (char lit : inside) slots.push_back(FormSlot{lit, {}});
      }
      i = end;
    } else if (c == '#') {
      slots.push_back(FormSlot{0, std::string(kDigits)});
    } else if (c == '*') {
      slots.push_back(FormSlot{0, {}});
    } else {
      slots.push_back(FormSlot{c, {}});  // any other mask character shows as itself
    }
  }
  return true;
}

bool accepts(const FormSlot& slot, std::uint8_t c) {
  if (c < ' ' || c == 0x7F) return false;
  return slot.allowed.empty() || slot.allowed.find(static_cast<char>(c)) != std::string::npos;
}

bool freeText(const FormFieldState& f) {
  return std::all_of(f.slots.begin(), f.slots.end(),
                     [](const FormSlot& s) { return s.literal == 0 && s.allowed.empty(); });
}

// The slot of the pos-th stored character.
std::size_t slotOf(const FormFieldState& f, int pos) {
  int stored = 0;
  for (std::size_t i = 0; i < f.slots.size(); ++i) {
    if (f.slots[i].literal != 0) continue;
    if (stored++ == pos) return i;
  }
  return f.slots.size();
}

void drawField(KitState& s, const FormFieldState& f, Attr attr) {
  Window* w = s.find(f.handle);
  if (w == nullptr) return;
  std::size_t stored = 0;
  for (std::size_t i = 0; i < f.slots.size(); ++i) {
    char c = f.slots[i].literal != 0 ? f.slots[i].literal : f.value[stored++];
    int col = f.col + static_cast<int>(i);
    if (col < w->innerWidth()) w->inner(f.row, col) = Cell{static_cast<std::uint8_t>(c), attr};
  }
  s.dirty = true;
}

void placeCursor(KitState& s, const FormFieldState& f, int pos) {
  Window* w = s.find(f.handle);
  if (w == nullptr) return;
  int col =
      f.col + static_cast<int>(slotOf(f, std::min(pos, static_cast<int>(f.value.size()) - 1)));
  s.cursor.row = w->top + w->inset() + f.row;
  s.cursor.col = w->left + w->inset() + std::min(col, w->innerWidth() - 1);
}

// Types a character into the field at pos; true when the slot took it.
bool typeChar(FormFieldState& f, int& pos, std::uint8_t c) {
  if (pos >= static_cast<int>(f.value.size())) return false;
  if ((f.flags & kFieldUpper) != 0) c = static_cast<std::uint8_t>(std::toupper(c));
  if (!accepts(f.slots[slotOf(f, pos)], c)) return false;
  f.value[pos] = static_cast<char>(c);
  if (pos + 1 < static_cast<int>(f.value.size())) ++pos;
  return true;
}

// What a key does to the field being edited: 0 stays in it, 1 next field, -1 previous
// field, 2 Enter, 3 Esc. In a free-text field a character typed as the first key replaces
// the whole text the field started with (any other key first keeps it for editing); fixed
// fields such as dates are always typed over.
int editKey(FormFieldState& f, int& pos, Key key, bool& fresh) {
  bool wasFresh = std::exchange(fresh, false);
  int last = static_cast<int>(f.value.size()) - 1;
  if (key == keys::Enter) return 2;
  if (key == keys::Esc) return 3;
  if (key == keys::Tab || key == keys::Down) return 1;
  if (key == keys::ShiftTab || key == keys::Up) return -1;
  if (key == keys::Left)
    pos = std::max(0, pos - 1);
  else if (key == keys::Right)
    pos = std::min(last, pos + 1);
  else if (key == keys::Home)
    pos = 0;
  else if (key == keys::End)
    pos = last;
  else if (key == keys::Backspace) {
    if (pos > 0 && !(pos == last && f.value[pos] != ' ')) --pos;
    f.value[pos] = ' ';
  } else if (key == keys::Delete) {
    f.value[pos] = ' ';
  } else {
    std::string before = f.value;
    if (wasFresh && pos == 0 && freeText(f)) f.value.assign(f.value.size(), ' ');
    if (!typeChar(f, pos, keyChar(key))) f.value = before;
  }
  return 0;
}

}  // namespace

void Kit::formBegin(Attr attr, Attr editAttr, int fieldCount) {
  state_->formAttr = attr;
  state_->formEditAttr = editAttr;
  state_->fields.clear();
  ++state_->formGeneration;
  state_->fields.reserve(static_cast<std::size_t>(std::max(fieldCount, 0)));
}

bool Kit::formField(int row, int col, int flags, char* buffer, std::string_view mask, int tag,
                    int mode) {
  Window* w = state_->active();
  if (w == nullptr || buffer == nullptr || row < 0 || row >= w->innerHeight() || col < 0)
    return false;
  FormFieldState f;
  if (!parseMask(mask, f.slots)) return false;
  std::size_t stored = std::count_if(f.slots.begin(), f.slots.end(),
                                     [](const FormSlot& s) { return s.literal == 0; });
  if (stored == 0 || col + static_cast<int>(f.slots.size()) > w->innerWidth()) return false;
  f.handle = w->handle;
  f.row = row;
  f.col = col;
  f.flags = flags;
  f.buffer = buffer;
  f.tag = tag;
  f.value.assign(stored, ' ');
  if (mode == 1) {
    std::size_t n = std::min(stored, std::strlen(buffer));
    std::copy(buffer, buffer + n, f.value.begin());
  }
  drawField(*state_, f, state_->formAttr);
  state_->fields.push_back(std::move(f));
  return true;
}

// Enter on the last field ends the form and stores every field's text (padded with blanks
// to its length) in its buffer; Esc leaves the buffers as they were.
bool Kit::formRead(int firstTag) {
  auto& fields = state_->fields;
  if (fields.empty()) return false;
  auto it = std::find_if(fields.begin(), fields.end(),
                         [firstTag](const FormFieldState& f) { return f.tag == firstTag; });
  int current = it == fields.end() ? 0 : static_cast<int>(it - fields.begin());
  int last = static_cast<int>(fields.size()) - 1;
  int pos = 0;
  bool fresh = true;
  const int generation = state_->formGeneration;
  for (;;) {
    drawField(*state_, fields[current], state_->formEditAttr);
    placeCursor(*state_, fields[current], pos);
    Key key = state_->nextEvent(false).key;
    // A hot-key handler that built a form of its own has replaced this one.
    if (state_->formGeneration != generation) return false;
    FormFieldState& f = fields[current];
    int action = editKey(f, pos, key, fresh);
    drawField(*state_, f, action == 0 ? state_->formEditAttr : state_->formAttr);
    if (action == 3) return false;
    if (action == 2 && current == last) break;
    if (action == 0) continue;
    current = action == -1 ? (current + last) % (last + 1) : (current + 1) % (last + 1);
    pos = 0;
    fresh = true;
  }
  for (FormFieldState& f : fields) {
    std::memcpy(f.buffer, f.value.data(), f.value.size());
    f.buffer[f.value.size()] = '\0';
  }
  return true;
}

}  // namespace kit
