// The best score and stars a finished game leaves in the song's record: each is raised only by a
// strictly higher value, independently of the other; an equal value is not a new best.
#include "game/flow/EndGameHandler.h"

#include "songs/SongData.h"

#include <gtest/gtest.h>

namespace {

using Rillway::EndGameHandler;

TEST(EndGameHandlerTest, OnlyAHigherScoreOrMoreStarsMakeANewBest) {
    struct Case {
        int score, star;          // the game's
        int bestScore, bestStar;  // the record's afterwards
        bool changed;
    };
    // The record holds 500 points and 2 stars before each game.
    for (const Case c : {Case{499, 1, 500, 2, false}, Case{500, 2, 500, 2, false}, Case{501, 2, 501, 2, true},
                         Case{500, 3, 500, 3, true}, Case{800, 1, 800, 2, true}, Case{0, 0, 500, 2, false}}) {
        Lyrant::SongData record;
        record.SetHighscore(500);
        record.SetStar(2);
        EXPECT_EQ(EndGameHandler::RecordProgress(record, c.score, c.star), c.changed) << c.score << " " << c.star;
        EXPECT_EQ(record.Highscore(), c.bestScore) << c.score;
        EXPECT_EQ(record.Star(), c.bestStar) << c.star;
    }
}

}  // namespace
