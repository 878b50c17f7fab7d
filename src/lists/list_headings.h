// Every heading text: those written above each list, shared by the viewer's list border and
// the print mode (each lines up with its list's columns when the list is shown three columns
// in), and the start-up frame's own.
#pragma once

namespace koralog::heading {

inline constexpr const char* kDayList =
    "   Name              Baud  Time  Sec  Timeon DL UL  Msg Paged Ques Node  ";
inline constexpr const char* kCritical = "   Critical Action/Errors ";
inline constexpr const char* kNewUsers =
    "   Name              Baud  Time Second Line of log             Node Flags";
inline constexpr const char* kDownloads = "   Name            Time   File Downloaded ";
inline constexpr const char* kUploads = "   Name            Time   File Uploaded ";
inline constexpr const char* kUserSearch =
    "   Name             Baud  Time    Date    Min DL UL  Msg Node Sec Flags ";
inline constexpr const char* kStringSearch = " Date   Time  Name          Node String found ";

// The heading the frame shows beneath the list while the first list is built. It is not the
// day list's heading and differs from it on purpose: the list window covers it with its own
// heading as soon as it opens.
inline constexpr const char* kStartFrame =
    "   Name            Sec         Baud  Time  Min  DL  UL  Msg Page Node Flags";

}  // namespace koralog::heading
