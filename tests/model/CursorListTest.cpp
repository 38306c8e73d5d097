/*
 * Pins down how a list with a built-in cursor behaves: where the cursor stands, when the list is
 * armed and who owns the elements. Armed means that the next step starts from an end of the list
 * instead of from the cursor. A table of scenarios is played by a runner that checks the full
 * state after each action, and smaller tests cover ownership, moving and searching. The last test
 * compares the list with a plain vector over many random operations. Elements count their
 * destructions in an outside integer, which shows whether the list or the caller destroyed them.
 */
#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

// An element that counts its destructions.
struct Item {
    // The counter belongs to the test and is written by the destructor, so it must outlive the
    // item.
    Item(int id_, int* destroyed_) : id(id_), destroyed(destroyed_) {}
    ~Item() { ++*destroyed; }
    int id;
    int* destroyed;
};

enum class Op {
    Append,
    Prepend,
    InsertAfter,
    Reset,
    Step,
    Next,
    Previous,
    Current,
    First,
    Remove,
    Seek,
    SeekElement,
};

// One operation and the state it must leave: the result (for operations that answer), the
// id under the cursor (0: none), the armed flag and the order of the elements.
struct Action {
    Op op;
    // Its meaning depends on the operation: the id of the element to add or remove, the id that
    // Next, Previous, Current or First must deliver, the direction for Step, or the position from
    // 0 for Seek. For SeekElement it is an id, where 0 asks for an element that is not in the
    // list.
    int arg;
    // Operations that answer nothing count as true, so their rows carry true here.
    bool result;
    int cursor;
    bool armed;
    std::vector<int> order;
};

struct Scenario {
    const char* name;
    std::vector<Action> actions;
};

// Iterates without touching the cursor, so checking the order does not disturb the state under
// test.
std::vector<int> orderOf(const CursorList<Item>& list) {
    std::vector<int> ids;
    for (const Item& i : list)
        ids.push_back(i.id);
    return ids;
}

int idOf(const Item* i) {
    // Zero stands for no element, which is why the ids in the scenarios start at 1.
    return i ? i->id : 0;
}

class Runner {
  public:
    // Runs one action; returns the answer of the operation (true when it has none).
    bool run(const Action& a) {
        Item* out = nullptr;
        switch (a.op) {
        case Op::Append:
            list.append(make(a.arg));
            return true;
        case Op::Prepend:
            list.prepend(make(a.arg));
            return true;
        case Op::InsertAfter:
            list.insertAfterCursor(make(a.arg));
            return true;
        case Op::Reset:
            list.reset();
            return true;
        case Op::Step:
            return list.step(a.arg);
        case Op::Next:
            // checkOut takes the pointer by reference and reads it in its body. Passed by value,
            // it could be copied before next() has filled it in, since the order of evaluating
            // arguments is not fixed.
            return checkOut(list.next(out), out, a.arg);
        case Op::Previous:
            return checkOut(list.previous(out), out, a.arg);
        case Op::Current:
            return checkOut(list.current(out), out, a.arg);
        case Op::First:
            return checkOut(list.first(out), out, a.arg);
        case Op::Remove:
            list.remove(items.at(a.arg));
            // The list has let go of the element without destroying it, so the runner takes it
            // over and frees it at the end.
            removed.emplace_back(items.at(a.arg));
            return true;
        case Op::Seek:
            return list.seek(a.arg);
        case Op::SeekElement:
            // The outsider is a real element that was never added. Seeking it finds nothing and
            // leaves the list without a cursor.
            list.seekElement(a.arg == 0 ? &outsider : items.at(a.arg));
            return true;
        }
        return true;
    }

    CursorList<Item> list;
    int destroyed = 0;

  private:
    // The map only remembers where each element is, so that later actions can name it by id. It
    // owns nothing, and an id used twice would hide the earlier element.
    Item* make(int id) { return items[id] = new Item(id, &destroyed); }
    // The delivered element must be the expected one (arg) when the answer is true.
    bool checkOut(bool answer, Item*& out, int expected) {
        if (answer) {
            EXPECT_EQ(idOf(out), expected);
        }
        return answer;
    }

    std::map<int, Item*> items;
    std::vector<std::unique_ptr<Item>> removed; // removed elements belong to the caller
    int outsiderDestroyed = 0;
    Item outsider{99, &outsiderDestroyed};
};

// Actions build on one another within a scenario, and each row gives the state after it. In the
// insertion scenario the armed list {1} takes 2 at its head and becomes {2, 1}. Step -1 then moves
// the cursor to the tail, so 3 goes after 1. Seek 0 moves it to 2, and 4 lands between 2 and 1,
// giving {2, 4, 1, 3}.
const std::vector<Scenario> kScenarios = {
    {"a new list is empty and armed; the first append becomes head, tail and cursor",
     {{Op::Current, 0, false, 0, true, {}},
      {Op::Next, 0, false, 0, false, {}},
      {Op::Next, 0, false, 0, false, {}},
      {Op::First, 0, false, 0, false, {}},
      {Op::Append, 1, true, 1, false, {1}},
      {Op::Append, 2, true, 1, false, {1, 2}}}},
    {"reset and next walk from the head; after the end next keeps answering false",
     {{Op::Append, 1, true, 1, true, {1}},
      {Op::Append, 2, true, 1, true, {1, 2}},
      {Op::Append, 3, true, 1, true, {1, 2, 3}},
      {Op::Next, 1, true, 1, false, {1, 2, 3}},
      {Op::Next, 2, true, 2, false, {1, 2, 3}},
      {Op::Next, 3, true, 3, false, {1, 2, 3}},
      {Op::Next, 0, false, 3, false, {1, 2, 3}},
      {Op::Next, 0, false, 3, false, {1, 2, 3}},
      {Op::Current, 3, true, 3, false, {1, 2, 3}},
      {Op::Reset, 0, true, 3, true, {1, 2, 3}},
      {Op::Next, 1, true, 1, false, {1, 2, 3}}}},
    {"reset and previous walk from the tail",
     {{Op::Append, 1, true, 1, true, {1}},
      {Op::Append, 2, true, 1, true, {1, 2}},
      {Op::Next, 1, true, 1, false, {1, 2}},
      {Op::Next, 2, true, 2, false, {1, 2}},
      {Op::Reset, 0, true, 2, true, {1, 2}},
      {Op::Previous, 2, true, 2, false, {1, 2}},
      {Op::Previous, 1, true, 1, false, {1, 2}},
      {Op::Previous, 0, false, 1, false, {1, 2}}}},
    {"step rules: armed -1 goes to the tail, 0 tests, other directions change nothing",
     {{Op::Append, 1, true, 1, true, {1}},
      {Op::Append, 2, true, 1, true, {1, 2}},
      {Op::Step, 7, true, 1, true, {1, 2}},
      {Op::Step, -1, true, 2, false, {1, 2}},
      {Op::Step, 1, false, 2, false, {1, 2}},
      {Op::Step, 0, true, 2, false, {1, 2}},
      {Op::Step, -1, true, 1, false, {1, 2}},
      {Op::Step, -1, false, 1, false, {1, 2}},
      {Op::Reset, 0, true, 1, true, {1, 2}},
      {Op::Step, 0, true, 1, false, {1, 2}},
      {Op::Step, -7, true, 1, false, {1, 2}}}},
    {"insertAfterCursor: armed prepends, on the tail makes a new tail, cursor stays",
     {{Op::InsertAfter, 1, true, 1, true, {1}},
      {Op::InsertAfter, 2, true, 1, true, {2, 1}},
      {Op::Step, -1, true, 1, false, {2, 1}},
      {Op::InsertAfter, 3, true, 1, false, {2, 1, 3}},
      {Op::Seek, 0, true, 2, false, {2, 1, 3}},
      {Op::InsertAfter, 4, true, 2, false, {2, 4, 1, 3}},
      {Op::Prepend, 5, true, 2, false, {5, 2, 4, 1, 3}}}},
    {"remove unlinks without moving the cursor; removing the cursor's element clears it",
     {{Op::Append, 1, true, 1, true, {1}},
      {Op::Append, 2, true, 1, true, {1, 2}},
      {Op::Append, 3, true, 1, true, {1, 2, 3}},
      {Op::Seek, 1, true, 2, false, {1, 2, 3}},
      {Op::Remove, 3, true, 2, false, {1, 2}},
      {Op::Append, 4, true, 2, false, {1, 2, 4}},
      {Op::Remove, 1, true, 2, false, {2, 4}},
      {Op::Remove, 2, true, 0, false, {4}},
      {Op::Next, 0, false, 0, false, {4}},
      {Op::Reset, 0, true, 0, true, {4}},
      {Op::Next, 4, true, 4, false, {4}}}},
    {"seek clears armed and stops on the tail when the list ends first",
     {{Op::Seek, 0, false, 0, false, {}},
      {Op::Append, 1, true, 1, false, {1}},
      {Op::Append, 2, true, 1, false, {1, 2}},
      {Op::Reset, 0, true, 1, true, {1, 2}},
      {Op::Seek, 1, true, 2, false, {1, 2}},
      {Op::Seek, 5, false, 2, false, {1, 2}},
      {Op::Seek, 0, true, 1, false, {1, 2}}}},
    {"seekElement finds the element and keeps the armed flag; first leaves the cursor",
     {{Op::Append, 1, true, 1, true, {1}},
      {Op::Append, 2, true, 1, true, {1, 2}},
      {Op::SeekElement, 2, true, 2, true, {1, 2}},
      {Op::First, 1, true, 2, true, {1, 2}},
      {Op::SeekElement, 0, true, 0, true, {1, 2}},
      {Op::Next, 1, true, 1, false, {1, 2}}}},
};

TEST(CursorList, ProtocolTable) {
    for (const Scenario& s : kScenarios) {
        // A fresh runner for each scenario, so nothing carries over from the one before.
        Runner r;
        int index = 0;
        for (const Action& a : s.actions) {
            std::string trace = s.name;
            trace += ", action ";
            trace += std::to_string(index++);
            // Names the scenario and the action, counted from 0, in any failure reported within
            // this pass of the loop.
            SCOPED_TRACE(trace);
            // The action has to run before the state is read in the lines that follow.
            EXPECT_EQ(r.run(a), a.result);
            EXPECT_EQ(idOf(r.list.cursorElement()), a.cursor);
            EXPECT_EQ(r.list.armed(), a.armed);
            EXPECT_EQ(orderOf(r.list), a.order);
            // Checked besides the order, because count() could disagree with what iteration finds.
            EXPECT_EQ(r.list.count(), static_cast<int>(a.order.size()));
        }
    }
}

TEST(CursorList, RemoveNeverDestroysButClearAndTheDestructorDo) {
    int destroyed = 0;
    Item outsider(9, &destroyed);
    auto* kept = new Item(1, &destroyed);
    {
        CursorList<Item> list;
        list.append(kept);
        list.append(new Item(2, &destroyed));
        list.append(new Item(3, &destroyed));
        // Removing an element that is not in the list changes nothing: the count stays at 3.
        list.remove(&outsider);
        EXPECT_EQ(list.count(), 3);
        list.remove(kept);
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(list.count(), 2);
        list.clear();
        // Only 2 and 3 were still in the list. The removed element is not touched by clear().
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.cursorElement(), nullptr);
        list.append(new Item(4, &destroyed));
    }
    // Two from clear() and one from the list's destructor. The removed element and the outsider
    // share the counter but are still alive at this point.
    EXPECT_EQ(destroyed, 3);
    // After remove() the element belongs to the caller again, who has to free it.
    delete kept;
}

TEST(CursorList, DetachAllLeavesTheElementsToTheirOwner) {
    int destroyed = 0;
    std::vector<std::unique_ptr<Item>> owner;
    CursorList<Item> list;
    for (int i = 1; i <= 3; ++i) {
        owner.push_back(std::make_unique<Item>(i, &destroyed));
        list.append(owner.back().get());
    }
    // Needed before the list goes out of scope: it would otherwise destroy elements that the
    // unique pointers destroy as well.
    list.detachAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.front(), nullptr);
    EXPECT_EQ(list.cursorElement(), nullptr);
    EXPECT_EQ(destroyed, 0);
}

TEST(CursorList, PlainIterationLeavesTheCursorAlone) {
    int destroyed = 0;
    CursorList<Item> list;
    for (int i = 1; i <= 3; ++i)
        list.append(new Item(i, &destroyed));
    Item* out = nullptr;
    // Reset and two steps put the cursor on element 2, in the middle, where a disturbance by the
    // loop below would show.
    list.reset();
    list.next(out);
    list.next(out);
    int sum = 0;
    for (const Item& i : list)
        sum += i.id;
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(list.cursorElement(), out);
    EXPECT_FALSE(list.armed());
    // The walk goes on from element 2 to 3, as if the loop had not happened.
    ASSERT_TRUE(list.next(out));
    EXPECT_EQ(out->id, 3);
}

TEST(CursorList, MovingHandsOverTheElementsAndLeavesAnEmptyArmedList) {
    int destroyed = 0;
    CursorList<Item> a;
    a.append(new Item(1, &destroyed));
    Item* out = nullptr;
    // Puts the cursor on the element and disarms the list, so that the move has a state to carry
    // over and the armed flag checked on the old list must have been set by the move.
    a.next(out);
    CursorList<Item> b = std::move(a);
    EXPECT_EQ(b.count(), 1);
    EXPECT_EQ(b.cursorElement(), out);
    EXPECT_EQ(a.count(), 0); // NOLINT(bugprone-use-after-move): the moved-from state is set
    EXPECT_TRUE(a.armed());
    EXPECT_EQ(destroyed, 0);
}

TEST(CursorList, FindEqualUsesPlanarToleranceAndKeepsTheCursor) {
    CursorList<Vertex> list;
    list.append(new Vertex(0, 0, 0));
    list.append(new Vertex(5, 5, 0));
    list.append(new Vertex(5.00005f, 5, 9)); // equal to the one before it
    Vertex* out = nullptr;
    list.reset();
    list.next(out);
    // The address of the second element, so the search result can be compared by identity and not
    // by equal coordinates.
    Vertex* second = std::next(list.begin()).get();
    EXPECT_EQ(list.findEqual(Vertex(5.00005f, 5.00005f, 3)), second); // the first from the head
    // A difference of 0.0002 in y is too much, while 0.00005 is accepted in the checks around it.
    EXPECT_EQ(list.findEqual(Vertex(5, 5.0002f, 0)), nullptr);
    EXPECT_EQ(list.findEqual(Vertex(0, 0.00005f, -40)), list.front()); // z plays no part
    EXPECT_EQ(list.cursorElement(), out);
    EXPECT_FALSE(list.armed());
}

// Random operations against a plain vector model: the order, the count and the element
// under the cursor must agree after every step, through node reuse, emptying and moves.
TEST(CursorList, AgreesWithAPlainModelOverRandomOperations) {
    int destroyed = 0;
    CursorList<Item> list;
    std::vector<Item*> model;
    Item* cursor = nullptr; // the model's cursor
    // The fixed seed gives the same sequence in every run, so a failing step can be reproduced.
    std::mt19937 random(7);
    int nextId = 1;
    for (int step = 0; step < 20000; ++step) {
        const unsigned op = random() % 10;
        // Four draws in ten append and two remove, so the list tends to grow between the rare
        // clears.
        if (op < 4) {
            auto* item = new Item(nextId++, &destroyed);
            list.append(item);
            // The first element put into an empty list becomes the cursor's element. Later appends
            // leave the cursor where it is.
            if (model.empty()) cursor = item;
            model.push_back(item);
        } else if (op == 4) {
            auto* item = new Item(nextId++, &destroyed);
            // Read before the insertion, because the flag decides where the element goes and the
            // model keeps no copy of it.
            const bool armed = list.armed();
            list.insertAfterCursor(item);
            if (model.empty()) {
                model.push_back(item);
                cursor = item;
            } else if (cursor == nullptr || armed) {
                // An armed list, or one without a cursor, takes the new element at its head.
                model.insert(model.begin(), item);
            } else {
                const auto at = std::find(model.begin(), model.end(), cursor);
                model.insert(at + 1, item);
            }
        } else if (op < 7 && !model.empty()) {
            Item* victim = model[random() % model.size()];
            list.remove(victim);
            model.erase(std::find(model.begin(), model.end(), victim));
            // Removing the cursor's element leaves the list without a cursor. The model must
            // follow before the element is deleted, or it would keep a dangling pointer.
            if (cursor == victim) cursor = nullptr;
            delete victim;
        } else if (op == 7) {
            Item* out = nullptr;
            if (!list.next(out)) out = nullptr;
            // At the end of the list next() answers false and the cursor stays, so the model's
            // cursor moves only when an element was delivered.
            if (out != nullptr) cursor = out;
        } else if (op == 8) {
            list.reset();
        } else if (random() % 50 == 0) {
            // Reached when the draw is 9, or 5 or 6 on an empty list, and then only once in fifty
            // times, so the list has time to grow.
            list.clear();
            model.clear();
            cursor = nullptr;
        } else if (random() % 50 == 0) {
            // Moves the contents out and back, through the move constructor and the move
            // assignment. Elements, order and cursor must come through unchanged, so the model is
            // left alone.
            CursorList<Item> moved = std::move(list);
            list = std::move(moved);
        }
        // Fatal checks, so the loop stops at the first step where list and model part and the
        // message gives its number.
        ASSERT_EQ(list.count(), static_cast<int>(model.size())) << "step " << step;
        ASSERT_EQ(list.cursorElement(), cursor) << "step " << step;
        // Compares addresses, not ids: the list must hold the very same objects as the model, in
        // the same order and with none left over.
        ASSERT_TRUE(std::equal(list.begin(), list.end(), model.begin(), model.end(),
                               [](const Item& a, const Item* b) { return &a == b; }))
            << "step " << step;
    }
}

} // namespace
} // namespace vek
