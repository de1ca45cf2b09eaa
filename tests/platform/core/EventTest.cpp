// Event<Args...>: order, changes during dispatch, bound handlers and failures.

#include "CoreFixture.h"

#include "core/Event.h"

#include <gmock/gmock.h>

using namespace platform;
using coretest::Host;
using ::testing::ElementsAre;

namespace {

// Checks Event through one shared event and one shared list of strings. record() subscribes a
// handler that appends its name and the raised value, so handler "a" raised with 1 leaves "a1",
// and comparing the list shows who ran, in what order and for which raise. Tests of bound handlers
// create components on the base fixture's engine and destroy or unsubscribe them between or during
// raises; the failing handler is looked up in that fixture's captured log.
class EventTest : public coretest::EngineTest {
protected:
    Event<int> event;
    std::vector<std::string> calls;
    // The name is captured by value because callers pass temporaries that are gone before the
    // event is raised.
    EventToken record(const std::string& name) {
        return event.subscribe([this, name](int v) { calls.push_back(name + std::to_string(v)); });
    }
};

TEST_F(EventTest, HandlersRunInSubscriptionOrder) {
    record("a");
    record("b");
    record("c");
    event.raise(1);
    event(2);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "c1", "a2", "b2", "c2"));
}

TEST_F(EventTest, RaisingWithNoHandlersDoesNothing) {
    EXPECT_NO_THROW(event.raise(1));
    EXPECT_TRUE(event.empty());
    // A token that no subscription handed out gives false instead of throwing.
    EXPECT_FALSE(event.unsubscribe(EventToken{42}));
}

TEST_F(EventTest, HandlerUnsubscribingItselfStillLetsTheRestRun) {
    // Captured by reference: the token is assigned after subscribe() returns, so a copy taken in
    // the lambda would still hold 0.
    EventToken self = 0;
    record("a");
    self = event.subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.unsubscribe(self);
    });
    record("c");
    event.raise(1);
    event.raise(2);
    EXPECT_THAT(calls, ElementsAre("a1", "self1", "c1", "a2", "c2"));
}

TEST_F(EventTest, HandlerRemovedDuringDispatchIsNotCalledAfterwards) {
    EventToken later = 0;
    // The remover is subscribed first, so "later" is still waiting for its turn when it is taken
    // out.
    event.subscribe([&](int) { event.unsubscribe(later); });
    later = record("later");
    event.raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(EventTest, HandlerAddedDuringDispatchRunsFromTheNextRaise) {
    // Without this flag the second raise would subscribe another "new".
    bool added = false;
    event.subscribe([&](int) {
        if (!added) {
            added = true;
            record("new");
        }
    });
    event.raise(1);
    EXPECT_TRUE(calls.empty());
    event.raise(2);
    EXPECT_THAT(calls, ElementsAre("new2"));
}

TEST_F(EventTest, ClearingDuringDispatchStopsTheRest) {
    event.subscribe([&](int) { event.clear(); });
    record("b");
    event.raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(event.empty());
}

TEST_F(EventTest, MemberFunctionSubscriptionIsSymmetric) {
    Host& h = SceneObject::create("h").addComponent<Host>();
    event.subscribe(&h, &Host::handle);
    event.subscribe(&h, &Host::handle); // twice: called twice
    event.raise(1);
    // Each call takes away one of the two equal subscriptions, so 1 arrives twice, 2 once and 3
    // not at all.
    EXPECT_TRUE(event.unsubscribe(&h, &Host::handle));
    event.raise(2);
    EXPECT_TRUE(event.unsubscribe(&h, &Host::handle));
    EXPECT_FALSE(event.unsubscribe(&h, &Host::handle));
    event.raise(3);
    EXPECT_THAT(h.received, ElementsAre(1, 1, 2));
}

TEST_F(EventTest, MemberFunctionsOfDifferentObjectsAreTold) {
    Host& a = SceneObject::create("a").addComponent<Host>();
    Host& b = SceneObject::create("b").addComponent<Host>();
    event.subscribe(&a, &Host::handle);
    event.subscribe(&b, &Host::handle);
    // Both subscriptions name the same function; the object pointer alone tells them apart.
    event.unsubscribe(&a, &Host::handle);
    event.raise(7);
    EXPECT_TRUE(a.received.empty());
    EXPECT_THAT(b.received, ElementsAre(7));
}

TEST_F(EventTest, ConstMemberFunctionsCanBeSubscribed) {
    struct Reader {
        std::vector<int>* sink;
        void read(int v) const { sink->push_back(v); }
    };
    std::vector<int> sink;
    Reader r{&sink};
    event.subscribe(&r, &Reader::read);
    event.raise(4);
    EXPECT_TRUE(event.unsubscribe(&r, &Reader::read));
    event.raise(5);
    EXPECT_THAT(sink, ElementsAre(4));
}

TEST_F(EventTest, HandlerBoundToADestroyedComponentIsNeverCalled) {
    SceneObject& o = SceneObject::create("o");
    Host& h = o.addComponent<Host>();
    int ownedCalls = 0;
    event.subscribe(&h, &Host::handle);
    // A lambda can be tied to an owner too. Its counter lives in the test, so it can still be read
    // once h is gone.
    event.subscribe(&h, [&](int) { ++ownedCalls; });
    record("free");
    event.raise(1);
    destroy(o);
    event.raise(2);
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_THAT(calls, ElementsAre("free1", "free2"));
}

TEST_F(EventTest, ComponentDestroyedByAnEarlierHandlerIsNotCalledInTheSameRaise) {
    SceneObject& o = SceneObject::create("o");
    Host& h = o.addComponent<Host>();
    Ref<SceneObject> ref(o);
    // Runs before the handler bound to h, so h is already dead when its turn comes in the same
    // raise.
    event.subscribe([&](int) { destroyImmediate(*ref); });
    event.subscribe(&h, &Host::handle);
    event.raise(1);
    EXPECT_FALSE(ref);
}

TEST_F(EventTest, ExceptionInAHandlerIsLoggedAndTheRestStillRun) {
    record("a");
    event.subscribe([](int) { throw std::runtime_error("handler broke"); });
    record("c");
    event.raise(1);
    EXPECT_THAT(calls, ElementsAre("a1", "c1"));
    EXPECT_EQ(logs.count(LogKind::Exception, "handler broke"), 1);
}

TEST_F(EventTest, UnsubscribeAllRemovesAnObjectsHandlers) {
    Host& h = SceneObject::create("h").addComponent<Host>();
    event.subscribe(&h, &Host::handle);
    // Negated values would show which of the two handlers had survived.
    event.subscribe(&h, [&](int v) { h.received.push_back(-v); });
    record("free");
    event.unsubscribeAll(&h);
    event.raise(1);
    EXPECT_TRUE(h.received.empty());
    EXPECT_THAT(calls, ElementsAre("free1"));
}

TEST_F(EventTest, ArgumentsPassByReference) {
    Event<std::string&> e;
    e.subscribe([](std::string& s) { s += "a"; });
    e.subscribe([](std::string& s) { s += "b"; });
    std::string text;
    e.raise(text);
    EXPECT_EQ(text, "ab");
}

} // namespace
