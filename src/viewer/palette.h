// The viewer's colours, named by what they paint. Every attribute the viewer draws with is
// one of these, so a window's look is read, and changed, in one place.
#pragma once

#include "kit/types.h"

namespace koralog::palette {

using kit::Attr;

// The screen behind the windows.
inline constexpr Attr kScreen{0x0F};
// The title window, the status lines and the key legend: black on cyan, bright white lines.
inline constexpr Attr kFrameBorder{0x3F};
inline constexpr Attr kFrameText{0x30};
inline constexpr Attr kFrameHighlight{0x3F};  // the date shown
inline constexpr Attr kBanner{0x31};          // the program's name in the title border
inline constexpr Attr kStatusMessage{0x34};
// The list: white on blue, its heading yellow, the bar black on grey.
inline constexpr Attr kListBorder{0x1F};
inline constexpr Attr kListText{0x1F};
inline constexpr Attr kListHeading{0x1E};
inline constexpr Attr kListBar{0x70};
inline constexpr Attr kListFrameFill{0x94};  // beneath the list: blinking red on blue
inline constexpr Attr kSearching{0x9C};
// Shadows of the pop-up windows.
inline constexpr Attr kShadow{0x08};
// The help window: magenta.
inline constexpr Attr kHelpBorder{0x50};
inline constexpr Attr kHelpText{0x5F};
inline constexpr Attr kHelpNote{0x50};  // the memory line
inline constexpr Attr kHelpPrompt{0xDE};
// The totals and found-count windows: green.
inline constexpr Attr kTotalsBorder{0x20};
inline constexpr Attr kTotalsText{0x2F};
inline constexpr Attr kTotalsPrompt{0xA0};
// The alerts (no activity, out of memory): red.
inline constexpr Attr kAlertBorder{0x40};
inline constexpr Attr kAlertText{0x4F};
// The date entry window, and its title when the date is not found.
inline constexpr Attr kEntry{0x70};
inline constexpr Attr kEntryError{0xF4};
// A call's lines: blue on grey for plain lines; red for '!' and the operator's flag
// phrases; black for messages, questionnaires and uploads; blinking red for log-in and
// password failures and for the page and end prompts.
inline constexpr Attr kDetailBorder{0x70};
inline constexpr Attr kDetailText{0x71};
inline constexpr Attr kDetailAlert{0x74};
inline constexpr Attr kDetailNote{0x70};
inline constexpr Attr kDetailFailure{0xF4};
inline constexpr Attr kDetailPrompt{0xF4};
// The hour chart: blue bars on grey, its counts and axis black, its title red.
inline constexpr Attr kChart{0x70};
inline constexpr Attr kChartBars{0x71};
inline constexpr Attr kChartTitle{0x74};
// The sort menu and the working window beneath it.
inline constexpr Attr kSortingBorder{0x50};
inline constexpr Attr kSortingText{0xDF};
inline constexpr Attr kSortMenu{0x4F};
inline constexpr Attr kSortMenuTitle{0x40};
// The pick-log menu over its blue backdrop: black on grey, the bar bright white on red.
inline constexpr Attr kPickLogBackdrop{0x1F};
inline constexpr Attr kPickLogBorder{0x71};
inline constexpr Attr kPickLogText{0x70};
inline constexpr Attr kPickLogBar{0x4F};
inline constexpr Attr kPickLogTitle{0x74};
// A chosen log that cannot be opened: its path on grey under a blinking title.
inline constexpr Attr kLogNotFoundBorder{0x71};
inline constexpr Attr kLogNotFoundFill{0x74};
inline constexpr Attr kLogNotFoundTitle{0xF4};
inline constexpr Attr kLogNotFoundText{0x70};
inline constexpr Attr kLogNotFoundShadow{0x07};
// The notices of the node logs (no KORALOG.CFG, the question on Esc): white on red.
inline constexpr Attr kNodeNotice{0x4F};
// The window shown while every node log is read.
inline constexpr Attr kReadingBorder{0x5F};
inline constexpr Attr kReadingText{0x50};
// The report window: white on blue, its title yellow, the line the keys move black on grey;
// the window shown while it reads.
inline constexpr Attr kReport{0x1F};
inline constexpr Attr kReportBar{0x70};  // the line the arrow keys move
inline constexpr Attr kReportTitle{0x1E};
inline constexpr Attr kReportReading{0x70};
inline constexpr Attr kReportReadingTitle{0x74};
// The search dialogs and the window the scan runs in: black on grey, the scan's dates red,
// the prompt after "nothing found" blinking red.
inline constexpr Attr kSearchDialog{0x70};
inline constexpr Attr kSearchTitle{0x74};
inline constexpr Attr kSearchPrompt{0xF4};

}  // namespace koralog::palette
