/*
 * Checks Callback, an immutable list of listeners that is called in order and changed by making
 * new values with + and -. Listeners are equal when target and operation match, and removal uses
 * that equality to find the last contiguous run. The fixture's listeners write name and argument
 * into one log, which Run returns as the list of calls made.
 */
#include "framework/events/Callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    explicit Listener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
    void Hear(int value) { log->push_back(name + std::to_string(value)); }
    void Other(int value) { log->push_back(name + "other" + std::to_string(value)); }
    std::string name;
    std::vector<std::string>* log;
};

class CallbackTest : public ::testing::Test {
protected:
    // Declared first because a and b point to it, and the callbacks below in turn take the
    // addresses of a and b.
    std::vector<std::string> log;
    Listener a{"a", log};
    Listener b{"b", log};
    Callback<int> A = Callback<int>::Of(&a, &Listener::Hear);
    Callback<int> B = Callback<int>::Of(&b, &Listener::Hear);
    Callback<int> AOther = Callback<int>::Of(&a, &Listener::Other);

    // Clears the log first, so each result holds the calls of this one value only.
    std::vector<std::string> Run(const Callback<int>& value) {
        log.clear();
        value(1);
        return log;
    }
};

TEST_F(CallbackTest, ListenersAreEqualByTargetAndOperation) {
    EXPECT_EQ(A, Callback<int>::Of(&a, &Listener::Hear));
    EXPECT_FALSE(A == B);
    EXPECT_FALSE(A == AOther);
}

TEST_F(CallbackTest, CombineAppendsAndInvokesInOrder) {
    EXPECT_EQ(Run(A + B + AOther), (std::vector<std::string>{"a1", "b1", "aother1"}));
    EXPECT_EQ(Run(Callback<int>() + B), (std::vector<std::string>{"b1"}));
    EXPECT_TRUE(Run(Callback<int>()).empty());
}

TEST_F(CallbackTest, RemoveTakesOutTheLastContiguousRun) {
    using V = std::vector<std::string>;
    struct Case {
        Callback<int> from, removed;
        V expected;
    };
    // In the first case both A entries match and the later one goes, leaving a1, b1. The second
    // takes out a whole pair at once.
    const Case cases[] = {
        {A + B + A, A, V{"a1", "b1"}},
        {A + B + A + B, A + B, V{"a1", "b1"}},
        {A + B + A, B + B, V{"a1", "b1", "a1"}},   // no such run: unchanged
        {A + AOther + B, A + B, V{"a1", "aother1", "b1"}},  // not contiguous: unchanged
        {A, B, V{"a1"}},
        {Callback<int>(), A, V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.from - c.removed), c.expected);
    EXPECT_TRUE((A - A).Empty()) << "removing the last listener gives the empty value";
}

TEST_F(CallbackTest, ValuesAreImmutable) {
    Callback<int> both = A + B;
    Callback<int> copy = both;
    // Gives both a new value; the copy made earlier keeps its two listeners.
    both -= B;
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(both.Count(), 1u);
}

TEST_F(CallbackTest, FreeFunctionsAndCallablesWithTheirOwnIdentity) {
    static int calls = 0;
    // A static keeps its value when the test is repeated in the same process.
    calls = 0;
    Callback<> freeFunction([] { ++calls; });
    Callback<> lambda = Callback<>::From(this, [] { calls += 10; });
    // Same target and same text as lambda, but From gives each callable its own identity, so
    // subtracting this one finds no match.
    Callback<> sameLooking = Callback<>::From(this, [] { calls += 10; });
    Callback<> all = freeFunction + lambda;
    all();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ((all - sameLooking).Count(), 2u);
    EXPECT_EQ((all - lambda).Count(), 1u);
}

TEST_F(CallbackTest, AListenerErrorStopsTheCall) {
    Callback<int> failing = Callback<int>::From(nullptr, [](int) { throw std::runtime_error("no"); });
    log.clear();
    // The exception reaches the caller after A has run, and B is never called.
    EXPECT_THROW((A + failing + B)(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(CallbackTest, UpToFourArguments) {
    int sum = 0;
    auto four = Callback<int, int, int, int>::From(nullptr, [&sum](int w, int x, int y, int z) { sum = w + x + y + z; });
    four(1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
}

}  // namespace
