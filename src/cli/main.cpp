// The tycoon executable: play, run a scenario, and the other commands.
#include <cstdio>

int main() {
  std::puts("tycoon: the game is being built; nothing to run yet.");
  return 0;
}
