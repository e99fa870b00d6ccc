// The solver: every step of its chains follows from what it says it relies on, over all allowed
// positions; its chains end in the hidden position; it reads nothing but the counts; its sentences
// are true of the board.
#include "model/solver.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "model/attacks.h"
#include "model/board.h"
#include "support/solver_audit.h"

namespace tessal::model {
namespace {

using test::AllowedPositions;
using test::ReadingOrderCounts;
using test::SolverAudit;

const SolverAudit& Audit() {
  static const SolverAudit audit;
  return audit;
}

// Every allowed position's counts, solved; the figures of a sample of them.
struct SampleFigures {
  int puzzles = 0;
  int steps = 0;
  int byTechnique[kTechniqueCount] = {};
};

SampleFigures AuditSample(std::size_t stride, Technique hardest, bool mustSolve) {
  SampleFigures figures;
  const auto& all = AllowedPositions();
  for (std::size_t i = 0; i < all.size(); i += stride) {
    const Solution solution = Solve(ReadingOrderCounts(all[i]), hardest);
    const std::string problem = Audit().Check(all[i], solution, mustSolve);
    EXPECT_EQ(problem, "") << "puzzle " << i + 1;
    if (!problem.empty()) break;
    ++figures.puzzles;
    for (const SolveStep& step : solution.steps) {
      ++figures.steps;
      ++figures.byTechnique[static_cast<int>(step.technique)];
    }
  }
  return figures;
}

TEST(SolverSoundness, EveryStepOfASampleOfChainsFollowsFromItsSquaresAndEarlierSteps) {
  ASSERT_EQ(Audit().Positions(), 48000u);
  // Every 7th puzzle, and so puzzles of every technique but trial, which no puzzle needs.
  const SampleFigures figures = AuditSample(7, Technique::kCount, true);
  EXPECT_EQ(figures.puzzles, 6858);
  for (Technique t : {Technique::kPattern, Technique::kSubtract, Technique::kCount}) {
    EXPECT_GT(figures.byTechnique[static_cast<int>(t)], 0) << TechniqueName(t);
  }
}

TEST(SolverSoundness, TrialStepsFollowToo) {
  // Without subtracting and counting the solver must try squares in about a quarter of puzzles;
  // where even trying gets stuck, the steps it did take must still be sound.
  const SampleFigures figures = AuditSample(23, Technique::kPattern, false);
  EXPECT_GT(figures.byTechnique[static_cast<int>(Technique::kTrial)], 300);
  const SampleFigures withSubtract = AuditSample(29, Technique::kSubtract, false);
  EXPECT_GT(withSubtract.byTechnique[static_cast<int>(Technique::kTrial)], 0);
}

TEST(SolverSoundness, TheAuditCatchesAStepThatDoesNotFollow) {
  const test::Position& first = AllowedPositions().front();
  const Solution solution = Solve(ReadingOrderCounts(first));
  ASSERT_EQ(Audit().Check(first, solution), "");

  Solution blind = solution;  // the first step reads no count at all
  blind.steps[0].reliesOn.clear();
  EXPECT_NE(Audit().Check(first, blind).find("unsound"), std::string::npos);

  Solution forgetful = solution;  // the last step keeps only the pieces already placed
  forgetful.steps.back().reliesOn.clear();
  EXPECT_NE(Audit().Check(first, forgetful).find("unsound"), std::string::npos);

  Solution wrong = solution;
  wrong.square[Knight] = SquareIndex(1, 1);
  EXPECT_NE(Audit().Check(first, wrong), "");
}

TEST(Solver, ReadsOnlyTheCounts) {
  // The board shows puzzle 1 while the hidden position holds another one, puzzle 48,000.
  const auto& all = AllowedPositions();
  ResetBoardModel();
  for (int k = 0; k < kPieceCount; ++k) {
    HiddenPosition[HiddenX(k + 1)] = static_cast<std::int16_t>(all.front()[k].x);
    HiddenPosition[HiddenY(k + 1)] = static_cast<std::int16_t>(all.front()[k].y);
  }
  MarkAllPieces();
  for (int k = 0; k < kPieceCount; ++k) {
    HiddenPosition[HiddenX(k + 1)] = static_cast<std::int16_t>(all.back()[k].x);
    HiddenPosition[HiddenY(k + 1)] = static_cast<std::int16_t>(all.back()[k].y);
  }
  const Solution solution = Solve(CountsOnBoard());
  ASSERT_TRUE(solution.solved);
  // King a8, Queen b5, Bishop c2, Knight e7, Rook f4.
  EXPECT_EQ(SquareName(solution.square[King]), "a8");
  EXPECT_EQ(SquareName(solution.square[Queen]), "b5");
  EXPECT_EQ(SquareName(solution.square[Bishop]), "c2");
  EXPECT_EQ(SquareName(solution.square[Knight]), "e7");
  EXPECT_EQ(SquareName(solution.square[Rook]), "f4");
  ResetBoardModel();
}

// The square named "xN" in reading order.
int Named(const std::string& name) {
  return SquareIndex(name[0] - 'a' + 1, 9 - (name[1] - '0'));
}

TEST(Solver, SentencesAreTrueOfTheBoard) {
  static const char* const kTitles[] = {"", "King", "Queen", "Bishop", "Knight", "Rook"};
  const std::regex shows(R"(([a-h][1-8])(?:, which shows | shows | \(showing )(\d))");
  const std::regex placed(R"(the (King|Queen|Bishop|Knight|Rook) on ([a-h][1-8]))");
  const auto& all = AllowedPositions();
  for (std::size_t i = 0; i < all.size(); i += 97) {
    const BoardCounts counts = ReadingOrderCounts(all[i]);
    const Solution solution = Solve(counts);
    std::string known[kPieceCount + 1];  // squares placed by earlier steps
    for (const SolveStep& step : solution.steps) {
      const std::string text = StepSentence(step, counts);
      SCOPED_TRACE("puzzle " + std::to_string(i + 1) + ": " + text);
      const std::string head = std::string("The ") + kTitles[step.piece] + " ";
      ASSERT_EQ(text.rfind(head, 0), 0u);
      if (step.on >= 0) {
        EXPECT_EQ(text.rfind(head + "stands on " + SquareName(step.on) + ":", 0), 0u);
      }
      for (std::sregex_iterator m(text.begin(), text.end(), shows), end; m != end; ++m) {
        EXPECT_EQ(counts[Named((*m)[1])], std::stoi((*m)[2])) << (*m)[0];
      }
      for (std::sregex_iterator m(text.begin(), text.end(), placed), end; m != end; ++m) {
        int piece = 1;
        while (kTitles[piece] != (*m)[1]) ++piece;
        EXPECT_EQ(known[piece], (*m)[2]) << (*m)[0];
      }
      if (step.on >= 0) known[step.piece] = SquareName(step.on);
    }
  }
}

TEST(Grade, FromTheHardestTechniqueAndTheLength) {
  auto chain = [](std::initializer_list<Technique> techniques) {
    std::vector<SolveStep> steps;
    for (Technique t : techniques) {
      SolveStep step;
      step.technique = t;
      steps.push_back(step);
    }
    return steps;
  };
  using T = Technique;
  EXPECT_EQ(GradeOfChain(chain({T::kPattern, T::kZero, T::kPattern, T::kPattern, T::kZero})),
            Grade::kEasy);
  EXPECT_EQ(GradeOfChain(chain({T::kPattern, T::kPattern, T::kSubtract, T::kPattern, T::kZero})),
            Grade::kMedium);
  EXPECT_EQ(GradeOfChain(chain({T::kPattern, T::kSubtract, T::kSubtract, T::kPattern, T::kZero})),
            Grade::kHard);
  EXPECT_EQ(GradeOfChain(
                chain({T::kPattern, T::kPattern, T::kPattern, T::kPattern, T::kPattern, T::kZero})),
            Grade::kHard);
  EXPECT_EQ(GradeOfChain(chain({T::kPattern, T::kCount, T::kPattern, T::kPattern, T::kZero})),
            Grade::kExpert);
  EXPECT_EQ(GradeOfChain(chain({T::kPattern, T::kTrial, T::kPattern, T::kPattern, T::kZero})),
            Grade::kExpert);
  for (const char* name : {"easy", "medium", "hard", "expert"}) {
    Grade grade{};
    ASSERT_TRUE(GradeFromName(name, grade)) << name;
    EXPECT_STREQ(GradeName(grade), name);
  }
  Grade grade{};
  EXPECT_FALSE(GradeFromName("Easy", grade));
}

}  // namespace
}  // namespace tessal::model
