/* The floor of a start-up: the least a program does that reads the bench's menus and shows
   the main menu. It reads the 21 menu files, takes the terminal into raw mode on the
   alternate screen, draws the main menu's first 17 entries in one write and waits for Q.
   bench/run measures it beside K as the lower bound of what a start can cost.
   Usage: floor (in the directory of the menu set) */
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

enum { kMenus = 21, kShown = 17, kFileSize = 4096 };

static char files[kMenus][kFileSize];

int main(void) {
  for (int m = 0; m < kMenus; ++m) {
    char name[16];
    if (m == 0) {
      strcpy(name, "K_MAIN.DAT");
    } else {
      snprintf(name, sizeof name, "K_M%d.DAT", m);
    }
    FILE* file = fopen(name, "rb");
    if (file == NULL) return 1;
    files[m][fread(files[m], 1, kFileSize - 1, file)] = '\0';
    fclose(file);
  }
  struct termios kept, raw;
  tcgetattr(0, &kept);
  raw = kept;
  cfmakeraw(&raw);
  tcsetattr(0, TCSAFLUSH, &raw);
  /* The entries of the main menu, after its layout line, each at its row. */
  char screen[kShown * 96 + 64];
  int length = snprintf(screen, sizeof screen, "\033[?1049h\033[H\033[J");
  char* line = strchr(files[0], '\n');
  for (int row = 0; row < kShown && line != NULL; ++row) {
    char* start = line + 1;
    line = strchr(start, '\n');
    int width = line != NULL ? (int)(line - start) - 1 : (int)strlen(start);
    length +=
        snprintf(screen + length, sizeof screen - length, "\033[%d;5H%.*s", row + 3, width, start);
  }
  write(1, screen, (size_t)length);
  char key = 0;
  while (key != 'Q' && key != 'q' && read(0, &key, 1) == 1) {
  }
  write(1, "\033[?1049l", 8);
  tcsetattr(0, TCSAFLUSH, &kept);
  return 0;
}
