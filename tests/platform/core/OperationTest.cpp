/*
 * Checks how a component's registered operations receive arguments that arrive as platform::Value.
 * ArgumentTaker has an operation for each parameter type and passes what it got through keep,
 * which turns it back into a Value whose printed form the tests compare. The fixture puts one on
 * an object named Target, next to a Recorder. The tests then reach the operations by callOperation
 * with a list of arguments and by sendMessage with a single one, first with values that fit and
 * then with values that do not.
 */
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace operation_test {

// One operation per kind of parameter; each keeps what it was given, as a value, for the test to read.
class ArgumentTaker : public platform::Component {
  public:
    platform::Value got;
    int calls = 0;
    // T is the parameter's own type, so got shows the value after conversion to that type, not the
    // argument as it was sent. The count lets a test prove that no operation ran at all.
    template <class T> void keep(const T& v) {
        got = platform::FieldTraits<T>::get(v);
        ++calls;
    }
    void TakeInt(int v) { keep(v); }
    void TakeShort(std::int16_t v) { keep(v); }
    void TakeCount(std::uint32_t v) { keep(v); }
    void TakeLong(std::int64_t v) { keep(v); }
    void TakeFloat(float v) { keep(v); }
    void TakeBool(bool v) { keep(v); }
    void TakeText(std::string v) { keep(v); }
    void TakeVector(glm::vec3 v) { keep(v); }
    void TakeObject(platform::ObjectRef v) { keep(v); }
    void TakeRecorder(platform::Ref<testing_support::Recorder> v) { keep(v); }
    // Only the Damage member is kept, so a pack carrying 40 prints as plain 40.
    void TakeDamage(platform::DamagePack v) { keep(v.Damage); }
    void TakeAny(platform::Value v) { keep(v); }
    // The sum of an int and a float is a float, so 2 and 0.5 are kept as 2.5 and one value shows
    // that both arguments arrived in place.
    void Both(int a, float b) { keep(a + b); }
};

// These strings are the names that callOperation, sendMessage and findOp are given in the tests,
// so renaming one here means changing the cases too.
DECLARE_COMPONENT(ArgumentTaker, platform::Component) {
    type.op("TakeInt", &ArgumentTaker::TakeInt)
        .op("TakeShort", &ArgumentTaker::TakeShort)
        .op("TakeCount", &ArgumentTaker::TakeCount)
        .op("TakeLong", &ArgumentTaker::TakeLong)
        .op("TakeFloat", &ArgumentTaker::TakeFloat)
        .op("TakeBool", &ArgumentTaker::TakeBool)
        .op("TakeText", &ArgumentTaker::TakeText)
        .op("TakeVector", &ArgumentTaker::TakeVector)
        .op("TakeObject", &ArgumentTaker::TakeObject)
        .op("TakeRecorder", &ArgumentTaker::TakeRecorder)
        .op("TakeDamage", &ArgumentTaker::TakeDamage)
        .op("TakeAny", &ArgumentTaker::TakeAny)
        .op("Both", &ArgumentTaker::Both);
}

} // namespace operation_test

namespace {

using operation_test::ArgumentTaker;
using platform::Value;

class OperationTest : public testing_support::EngineTest {
  protected:
    // The base fixture is set up before the engine starts. Target is made outside any parent,
    // which is why its handle prints as /Target, and it needs the Recorder for the TakeRecorder
    // case.
    void SetUp() override {
        EngineTest::SetUp();
        start().loadSceneNow("Empty");
        object_ = &engine().createObject("Target");
        taker_ = &object_->addComponent<ArgumentTaker>();
        object_->addComponent<testing_support::Recorder>();
    }
    platform::SceneObject* object_ = nullptr;
    ArgumentTaker* taker_ = nullptr;
};

TEST_F(OperationTest, EveryKindOfArgumentReachesItsParameterByCallAndByMessage) {
    platform::DamagePack pack;
    pack.Damage = 40;
    struct Case {
        const char* op;
        Value argument;
        std::string arrives; // as the console would print it
    };
    // The whole-number cases sit at the ends of their ranges: both ends for int, the lowest for
    // the 16-bit type and the highest for the unsigned one. TakeLong stops one short of its lowest
    // value, because 9223372036854775808 does not fit a long long literal before the minus sign is
    // applied.
    const std::vector<Case> cases = {
        {"TakeInt", 7, "7"},
        {"TakeInt", 3.0, "3"}, // a whole float is a whole number
        {"TakeInt", std::int64_t{2147483647}, "2147483647"},
        {"TakeInt", std::int64_t{-2147483648LL}, "-2147483648"},
        {"TakeShort", -32768, "-32768"},
        {"TakeCount", std::int64_t{4294967295LL}, "4294967295"},
        {"TakeLong", std::int64_t{-9223372036854775807LL}, "-9223372036854775807"},
        {"TakeFloat", 0.25, "0.25"},
        {"TakeFloat", 2, "2"}, // a whole number widens
        {"TakeBool", true, "true"},
        {"TakeText", "hi", "\"hi\""},
        {"TakeVector", glm::vec3(1, 2, 3), "(1, 2, 3)"},
        {"TakeObject", platform::ObjectRef(object_), "/Target"},
        // A component handle takes an object that carries one.
        {"TakeRecorder", platform::ObjectRef(object_), "/Target:Recorder"},
        {"TakeDamage", platform::FieldTraits<platform::DamagePack>::get(pack), "40"},
        {"TakeAny", "anything", "\"anything\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.argument.format());
        // Emptied before each of the two routes, so a call that never reached the operation cannot
        // pass on the value left by the one before.
        taker_->got = {};
        EXPECT_NO_THROW(taker_->callOperation(c.op, {c.argument}));
        EXPECT_EQ(taker_->got.format(), c.arrives);
        taker_->got = {};
        // The object carries two components, but only ArgumentTaker registers these names, so the
        // result is 1.
        EXPECT_EQ(object_->sendMessage(c.op, c.argument), 1);
        EXPECT_EQ(taker_->got.format(), c.arrives);
    }
    taker_->callOperation("Both", {2, 0.5});
    EXPECT_EQ(taker_->got.format(), "2.5");
}

// A value that does not fit is refused before the operation runs, by position and with the range it missed;
// a binding's check at load gives the same words, and a message logs them and goes on.
TEST_F(OperationTest, AnArgumentThatDoesNotFitIsRefusedNamingItsPositionAndRange) {
    // The range text is shared by several cases and must match the error word for word.
    // 3.40282e+38 is the largest float, printed with six significant digits.
    const std::string int32 = "a whole number from -2147483648 to 2147483647";
    const std::string float32 = "a finite number from -3.40282e+38 to 3.40282e+38";
    struct Case {
        const char* op;
        platform::ValueArray arguments;
        std::string error;
    };
    // Each case fails for its own reason: 3000000000 is past the int limit, 2.5 is in range but
    // has a fraction, and 1e19 is above the 64-bit limit of about 9.22e18. In Both the first
    // argument is fine, so the error names position 2. A wrong type is reported without a range,
    // and a wrong count without a position.
    const std::vector<Case> cases = {
        {"TakeInt", {1e30}, "TakeInt: argument 1 should be " + int32 + ", got 1e+30"},
        {"TakeInt",
         {std::int64_t{3000000000LL}},
         "TakeInt: argument 1 should be " + int32 + ", got 3000000000"},
        {"TakeInt", {2.5}, "TakeInt: argument 1 should be " + int32 + ", got 2.5"},
        {"TakeShort",
         {40000},
         "TakeShort: argument 1 should be a whole number from -32768 to 32767, got 40000"},
        {"TakeCount", {-1}, "TakeCount: argument 1 should be a whole number from 0 to 4294967295, got -1"},
        {"TakeLong",
         {1e19},
         "TakeLong: argument 1 should be a whole number from -9223372036854775808 to 9223372036854775807, "
         "got 1e+19"},
        {"TakeFloat", {1e300}, "TakeFloat: argument 1 should be " + float32 + ", got 1e+300"},
        {"Both", {1, 1e300}, "Both: argument 2 should be " + float32 + ", got 1e+300"},
        {"TakeInt", {"seven"}, "TakeInt: argument 1 should be a whole number, got a string"},
        {"TakeInt", {}, "TakeInt takes 1 argument(s), got 0"},
    };
    const platform::TypeInfo& type = platform::typeOf<ArgumentTaker>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A plain try block is used because the words of the error are compared, and ADD_FAILURE
        // lets the remaining cases run.
        try {
            taker_->callOperation(c.op, c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // The check returns as a string the same words that the call throws.
        EXPECT_EQ(type.findOp(c.op)->checkArguments(c.arguments), c.error);
        // A message is sent here with exactly one value, so the Both case and the case with no
        // arguments are left out.
        if (c.arguments.size() == 1) {
            // Capturing has to start before the message is sent. The result is still 1 although
            // the argument is refused, so it does not tell whether the operation ran.
            testing::internal::CaptureStderr();
            EXPECT_EQ(object_->sendMessage(c.op, c.arguments[0]), 1);
            EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(c.error));
        }
    }
    // The count is never reset in the loop, so zero covers all the cases and both routes.
    EXPECT_EQ(taker_->calls, 0);
}

} // namespace
