// Dates in the entry fields: the six digits mmddyy that a date field holds while its form
// is up, and "mm/dd/yy" before and after.
#include "viewer/viewer.h"

namespace koralog {

void dateForEntry(char* text) {
  text[2] = text[3];
  text[3] = text[4];
  text[4] = text[6];
  text[5] = text[7];
  text[6] = '\0';
}

void dateFromEntry(char* text) {
  text[8] = '\0';
  text[7] = text[5];
  text[6] = text[4];
  text[4] = text[3];
  text[3] = text[2];
  text[2] = '/';
  text[5] = '/';
}

}  // namespace koralog
