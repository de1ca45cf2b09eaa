/*
 * Compares componentCast with dynamic_cast over objects whose base classes are laid out
 * differently. Hits, misses, const pointers, casts from one base across to another and null must
 * all give the same pointer. The casts are repeated in rounds, so that an answer remembered from
 * an earlier call is checked too.
 */
#include "core/ComponentCast.h"

#include <gtest/gtest.h>

namespace {

using platform::componentCast;

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Speaks {
    virtual ~Speaks() = default;
    virtual int word() const = 0;
};
struct Counts {
    virtual ~Counts() = default;
    int count = 7;
};
struct Plain : Base {};
// The interfaces lie at different places within each of these.
struct Talker : Base, Speaks {
    int word() const override { return 2; }
};
// Counts comes before Speaks here, so Speaks lies at another distance from Base than in Talker. A
// distance remembered for one class must not be used for the other.
struct Both : Base, Counts, Speaks {
    int word() const override { return 3; }
};
struct MoreTalk : Talker {
    double extra = 0;
};

TEST(ComponentCast, GivesWhatDynamicCastGivesAgainAndAgain) {
    Plain plain;
    Talker talker;
    Both both;
    MoreTalk more;
    Base* objects[] = {&plain, &talker, &both, &more};
    for (int round = 0; round < 3; ++round) // the first round asks, the later ones remember
        for (Base* o : objects) {
            EXPECT_EQ(componentCast<Speaks>(o), dynamic_cast<Speaks*>(o));
            EXPECT_EQ(componentCast<Counts>(o), dynamic_cast<Counts*>(o));
            EXPECT_EQ(componentCast<Talker>(o), dynamic_cast<Talker*>(o));
            EXPECT_EQ(componentCast<MoreTalk>(o), dynamic_cast<MoreTalk*>(o));
            const Base* c = o;
            EXPECT_EQ(componentCast<const Speaks>(c), dynamic_cast<const Speaks*>(c));
        }
    // Calling through the result shows that the pointer is usable, not merely equal.
    EXPECT_EQ(componentCast<Speaks>(static_cast<Base*>(&both))->word(), 3);
    EXPECT_EQ(componentCast<Counts>(static_cast<Base*>(&both))->count, 7);
    // Across from an interface back to the object.
    Speaks* s = &both;
    // `s` points into the middle of the object, so the cast has to step back to Base.
    EXPECT_EQ(componentCast<Base>(s), static_cast<Base*>(&both));
    EXPECT_EQ(componentCast<Base>(static_cast<Base*>(nullptr)), nullptr);
}

} // namespace
