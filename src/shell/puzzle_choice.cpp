// The puzzle a player names: by its number, or as the puzzle of the day of a date.
#include "shell/puzzle_choice.h"

#include "model/board.h"
#include "model/daily_puzzle.h"
#include "model/generator.h"
#include "model/puzzle_number.h"
#include "platform/chance.h"
#include "platform/clock.h"

namespace tessal::shell {

// Turns a player's choice or a seed into puzzle numbers, repeating the game's seeding and
// generation without its screen. FirstPuzzleOfSeed runs GamePuzzles under a fixed seed, and
// ChosenPuzzle falls back on LocalDate when the choice has no date.
std::chrono::year_month_day LocalDate() {
  return platform::LocalDateOf(platform::Now());
}

int ChosenPuzzle(const PuzzleChoice& choice) {
  if (choice.daily) return model::DailyPuzzle(choice.date.value_or(LocalDate()));
  return choice.puzzle;
}

std::vector<int> GamePuzzles(int count, std::optional<model::Grade> grade) {
  model::BuildSquareCodes();
  // Seeds twice because StartProgram does; both must stay in step for the numbers to match the
  // game's.
  platform::SeedFromClock();
  platform::SeedFromClock();
  std::vector<int> puzzles;
  while (static_cast<int>(puzzles.size()) < count) {
    model::GeneratePosition();
    const int number = model::HiddenPuzzle();
    model::ReleaseForbiddenGap();
    // A puzzle of another grade is generated all the same, so the order stays the game's.
    if (!grade || model::GradeOfPuzzle(number) == *grade) puzzles.push_back(number);
  }
  return puzzles;
}

int FirstPuzzleOfSeed(std::uint32_t seed) {
  platform::SetFixedSeed(seed);
  const int number = GamePuzzles(1).front();
  platform::SetFixedSeed(std::nullopt);
  return number;
}

}  // namespace tessal::shell
