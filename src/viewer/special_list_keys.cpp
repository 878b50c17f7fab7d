// The special lists on the screen: F3, F5, ALT-D and ALT-U fill the table with the shown
// day's critical errors, new users, downloads or uploads; ALT-O re-sorts the list shown. A
// key that finds nothing leaves the table, its heading and its keys exactly as they were.
#include "lists/list_build.h"
#include "lists/sort_orders.h"
#include "viewer/viewer.h"

namespace koralog {

using kit::Attr;

void showSpecialList(Program& p, ListKind kind) {
  const std::size_t n = buildSpecialList(p.core, kind);
  p.viewer.statusMessage = specialListStatus(kind, n > 0);
  if (n > 0) {
    p.view.list = kind;
  } else {
    p.kit.beep(1000, 4);
  }
}

void reloadShownList(Program& p) {
  loadShownDay(p);
  if (p.view.list == ListKind::Day) return;
  const std::size_t n = buildListOfDay(p.core, p.view.list);
  if (n == 0) p.viewer.statusMessage = specialListStatus(p.view.list, false);
}

namespace {

// The menu covers the working window, which shows " Sorting....." again while the table is
// sorted after the choice.
int pickSortOrder(Program& p, std::span<const char* const> menu) {
  const bool transfers = isTransferList(p.view.list);
  const int top = transfers ? 9 : 7;
  const int bottom = transfers ? 14 : 16;
  const int choice = p.core.sortChoice;
  const int first = (choice >= 1 && static_cast<std::size_t>(choice) <= menu.size()) ? choice - 1 : 0;
  return p.kit.pickList(top, 30, bottom, 49, 1, Attr{0x4F}, Attr{0x4F}, Attr{0x70}, menu.data(),
                        first, [&p] {
                          (void)p.kit.borderText(kit::kBorderTop, 4, Attr{0x40}, " Sort Order ");
                          (void)p.kit.windowShadow(true, Attr{0x08});
                        });
}

}  // namespace

void chooseSortOrder(Program& p) {
  removeKeys(p);
  const bool working = p.kit.openWindow(11, 30, 13, 47, 1, Attr{0x50}, Attr{0xDF}) >= 0;
  if (working) {
    (void)p.kit.windowPuts(" Sorting.....");
    (void)p.kit.windowShadow(true, Attr{0x08});
  }
  const int picked = pickSortOrder(p, sortMenuFor(p.view.list));
  p.core.sortChoice = picked + 1;  // Esc gives 0: no order, so nothing moves
  installKeysForView(p);
  sortByChoice(p.core.table, p.view.list, p.core.sortChoice);
  if (working) (void)p.kit.closeWindow();
}

}  // namespace koralog
