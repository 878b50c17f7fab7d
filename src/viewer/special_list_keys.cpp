// The special lists on the screen: F3, F5, ALT-D and ALT-U fill the table with the shown
// day's critical errors, new users, downloads or uploads; ALT-O re-sorts the list shown. A
// key that finds nothing leaves the table, its heading and its keys exactly as they were.
#include "lists/list_build.h"
#include "lists/sort_orders.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

void showSpecialList(Program& p, ListKind kind) {
  const std::size_t n = buildSpecialList(p.core, kind);
  p.viewer.statusMessage = specialListStatus(kind, n > 0);
  if (n > 0) {
    p.view.list = kind;
  } else {
    p.kit.beep(1000, 4);
  }
}

void rebuildSpecialList(Program& p) {
  if (p.view.list == ListKind::Day) return;
  const std::size_t n = buildListOfDay(p.core, p.view.list);
  if (n == 0) p.viewer.statusMessage = specialListStatus(p.view.list, false);
}

namespace {

// The menu covers the working window, which shows " Sorting....." again while the table is
// sorted after the choice. The entry chosen, none on Esc.
std::optional<std::size_t> pickSortOrder(Program& p, std::span<const char* const> menu) {
  const bool transfers = isTransferList(p.view.list);
  const int choice = p.core.sortChoice;
  return p.kit.pickList(
      {.top = transfers ? 9 : 7,
       .left = 30,
       .bottom = transfers ? 14 : 16,
       .right = 49,
       .border = kit::Border::Double,
       .borderAttr = palette::kSortMenu,
       .fillAttr = palette::kSortMenu,
       .barAttr = palette::kListBar,
       .items = menu.data(),
       .first = choice >= 1 ? static_cast<std::size_t>(choice - 1) : 0,
       .onOpen = [&p] {
         if (p.kit.borderText(kit::kBorderTop, 4, palette::kSortMenuTitle, " Sort Order ")) {
           (void)p.kit.windowShadow(true, palette::kShadow);
         }
       }});
}

}  // namespace

void chooseSortOrder(Program& p) {
  removeKeys(p);
  const bool working = openDrawn(
      p.kit, {11, 30, 13, 47, kit::Border::Double, palette::kSortingBorder, palette::kSortingText},
      [&p] {
        return p.kit.windowPuts(" Sorting.....") && p.kit.windowShadow(true, palette::kShadow);
      });
  const std::optional<std::size_t> picked = pickSortOrder(p, sortMenuFor(p.view.list));
  // Esc gives 0: no order, so nothing moves.
  p.core.sortChoice = picked ? static_cast<int>(*picked) + 1 : 0;
  installKeysForView(p);
  sortByChoice(p.core.table, p.view.list, p.core.sortChoice);
  if (working) p.kit.closeWindow();
}

}  // namespace koralog
