/*
 * Keeps the handed-over values in one shared struct that every getter and setter reaches through
 * slot(). The setters store what they are given without checking it and independently of each
 * other, so a caller that starts a different test must write each value that differs from the last
 * one.
 */
#include "tests/InterfaceDataHelper.h"

#include "common/StaticSlot.h"

namespace {
struct HandOver {
    TestType type = TestType::ROMANA;
    std::string testID;
    std::int32_t setIndex = 0;
    bool isNewBook = false;
    std::int32_t questionIndex = 0;
    std::int32_t capIndex = 0;
};
HandOver& slot() { return KivUtils::Common::staticSlot<HandOver>(); }
} // namespace

TestType InterfaceDataHelper::type() { return slot().type; }
void InterfaceDataHelper::type(TestType value) { slot().type = value; }
// Refers to the stored string itself, so a later testID(value) changes what the caller sees.
const std::string& InterfaceDataHelper::testID() { return slot().testID; }
void InterfaceDataHelper::testID(std::string value) { slot().testID = std::move(value); }
std::int32_t InterfaceDataHelper::setIndex() { return slot().setIndex; }
void InterfaceDataHelper::setIndex(std::int32_t value) { slot().setIndex = value; }
bool InterfaceDataHelper::isNewBook() { return slot().isNewBook; }
void InterfaceDataHelper::isNewBook(bool value) { slot().isNewBook = value; }
std::int32_t InterfaceDataHelper::questionIndex() { return slot().questionIndex; }
void InterfaceDataHelper::questionIndex(std::int32_t value) { slot().questionIndex = value; }
std::int32_t InterfaceDataHelper::capIndex() { return slot().capIndex; }
void InterfaceDataHelper::capIndex(std::int32_t value) { slot().capIndex = value; }
