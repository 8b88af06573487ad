/*
 * Maps the words of the rule language to parser tokens, and event types back to their words. A
 * single constant table serves both directions: it is written by topic, sorted by text during
 * compilation, and then searched by halves for a word or from end to end for an event type.
 * Nothing is changed at run time, so lookups need no set-up and no particular order, and the
 * pointers and texts handed out stay valid as long as the program runs.
 */
#include "ruleengine/rule_engine/script/keywords.h"

#include <algorithm>
#include <array>

#include "ruleengine/rule_engine/script/parser.hpp"
#include "ruleengine/vcd/config/sections/geometry.h"

namespace {

// Enumerators of several enum types share the one Keyword::value field, so each is converted to
// its plain number; the token tells a reader which enum to convert it back to.
template <class Enum>
constexpr uint32_t valueOf(Enum value) {
  return static_cast<uint32_t>(value);
}

// Takes the array by value, sorts that copy and returns it, which lets the whole step run in a
// constant expression. The order is that of string_view, by character code and with a prefix
// first: "Event" comes before "and" because capitals precede small letters, and "with" comes
// before "within". findKeyword has to compare in the same order, or its search would miss words
// that are in the table.
template <size_t Count>
constexpr std::array<Keyword, Count> sortedByText(std::array<Keyword, Count> keywords) {
  std::ranges::sort(keywords, {}, &Keyword::text);
  return keywords;
}

// A new word can go into the group where it belongs, since to_array counts the entries and
// sortedByText orders them. Its text must be unique, because findKeyword gives just one entry for
// a text. A value has meaning only together with its token: "true", "DefaultMotion" and
// "Wraparound" all carry 1. An entry without a value gets 0, so "ObjectSet" and "TriggerPoint"
// differ in nothing but their text. "HasFace" carries the same attribute as "FaceWidth" under
// another token, and "HadFace" the same as "MaxFaceWidth".
constexpr auto kKeywords = sortedByText(std::to_array<Keyword>({
    // Statements and operators.
    {"external", TOKEN_EXTERNAL},
    {"Event", TOKEN_EVENT},
    {"ObjectState", TOKEN_OBJECT_STATE},
    {"SimpleState", TOKEN_SIMPLE_STATE},
    {"Counter", TOKEN_COUNTER},
    {"or", TOKEN_OR},
    {"and", TOKEN_AND},
    {"not", TOKEN_NOT},
    {"true", TOKEN_BOOLEAN, 1},
    {"false", TOKEN_BOOLEAN, 0},
    {"before", TOKEN_BEFORE},
    {"within", TOKEN_WITHIN},
    {"with", TOKEN_WITH},
    {"where", TOKEN_WHERE},
    {"first", TOKEN_SIDE, valueOf(EventSide::First)},
    {"second", TOKEN_SIDE, valueOf(EventSide::Second)},

    // Reserved: no rule accepts them.
    {"select", TOKEN_BAD_WORD},
    {"GroupIncreased", TOKEN_BAD_WORD},

    // Events.
    {"CrossedLine", TOKEN_NUMBERED_EVENT, valueOf(VCAEventType::CrossedLine)},
    {"EnteredField", TOKEN_NUMBERED_EVENT, valueOf(VCAEventType::EnteredField)},
    {"LeftField", TOKEN_NUMBERED_EVENT, valueOf(VCAEventType::LeftField)},
    {"FollowedRoute", TOKEN_NUMBERED_EVENT, valueOf(VCAEventType::FollowedRoute)},
    {"DetectedAttribute", TOKEN_NUMBERED_EVENT, valueOf(VCAEventType::DetectedAttribute)},
    {"Merged", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Merged)},
    {"Split", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Split)},
    {"Appeared", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Appeared)},
    {"Disappeared", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Disappeared)},
    {"Idled", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Idled)},
    {"Placed", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Placed)},
    {"Stopped", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Stopped)},
    {"Started", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Started)},
    {"Taken", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Taken)},
    {"Removed", TOKEN_PLAIN_EVENT, valueOf(VCAEventType::Removed)},
    {"BestFace", TOKEN_BEST_FACE, valueOf(VCAEventType::BestFace)},
    {"OnChange", TOKEN_EDGE, valueOf(StateEdge::OnChange)},
    {"OnSet", TOKEN_EDGE, valueOf(StateEdge::OnSet)},
    {"OnClear", TOKEN_EDGE, valueOf(StateEdge::OnClear)},

    // The camera's alarms, by the number that the scene knows them under.
    {"DefaultMotion", TOKEN_GLOBAL_ALARM, 1},
    {"GlobalChange", TOKEN_GLOBAL_ALARM, 2},
    {"SignalTooBright", TOKEN_GLOBAL_ALARM, 3},
    {"SignalTooDark", TOKEN_GLOBAL_ALARM, 4},
    {"SignalTooNoisy", TOKEN_GLOBAL_ALARM, 5},
    {"ImageTooBlurry", TOKEN_GLOBAL_ALARM, 6},
    {"SignalLoss", TOKEN_GLOBAL_ALARM, 7},
    {"RefImageCheckFailed", TOKEN_GLOBAL_ALARM, 8},
    {"FlameDetected", TOKEN_GLOBAL_ALARM, 10},
    {"SmokeDetected", TOKEN_GLOBAL_ALARM, 11},
    {"CameraMoved", TOKEN_GLOBAL_ALARM, 12},
    {"FireDetected", TOKEN_GLOBAL_ALARM, 255},

    // Values of objects. The first two also name options.
    {"Direction", TOKEN_DIRECTION},
    {"Velocity", TOKEN_VELOCITY},
    {"AspectRatio", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::AspectRatio)},
    {"ObjectSize", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectSize)},
    {"ObjectWidth", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectWidth)},
    {"ObjectHeight", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectHeight)},
    {"ObjectWidth3D", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectWidth3D)},
    {"ObjectHeight3D", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectHeight3D)},
    {"ObjectLength3D", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectLength3D)},
    {"FaceWidth", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::FaceWidth)},
    {"MaxFaceWidth", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::MaxFaceWidth)},
    {"ObjectResolution", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::ObjectResolution)},
    {"Certainty", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::Certainty)},
    {"RelativeObjectSize", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::RelativeObjectSize)},
    {"RelativeVelocity", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::RelativeVelocity)},
    {"RelativeObjectHeight", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::RelativeObjectHeight)},
    {"RelativeObjectWidth", TOKEN_ATTRIBUTE, valueOf(ObjectAttribute::RelativeObjectWidth)},
    {"HasDirection", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::Direction)},
    {"HasVelocity", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::Velocity)},
    {"HasAspectRatio", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::AspectRatio)},
    {"HasObjectSize", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::ObjectSize)},
    {"HasColor", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::Color)},
    {"HasFace", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::FaceWidth)},
    {"HadFace", TOKEN_HAS_ATTRIBUTE, valueOf(ObjectAttribute::MaxFaceWidth)},

    // Predicates and counts.
    {"InsideField", TOKEN_INSIDE_FIELD},
    {"IsLoitering", TOKEN_IS_LOITERING},
    {"SimilarToColor", TOKEN_SIMILAR_TO_COLOR},
    {"AttributeState", TOKEN_ATTRIBUTE_STATE},
    {"IsStationary", TOKEN_IS_STATIONARY},
    {"HasClass", TOKEN_HAS_CLASS},
    {"HadClass", TOKEN_HAD_CLASS},
    {"HasSubclass", TOKEN_HAS_SUBCLASS},
    {"DetectedSound", TOKEN_DETECTED_SOUND},
    {"DetectedFlow", TOKEN_DETECTED_FLOW},
    {"DetectedGroup", TOKEN_DETECTED_GROUP},
    {"DetectedMotion", TOKEN_DETECTED_MOTION},
    {"EstimatedCrowdDensity", TOKEN_ESTIMATED_CROWD_DENSITY},
    {"ObjectsInField", TOKEN_OBJECTS_IN_FIELD},
    {"ObjectsOnScreen", TOKEN_OBJECTS_ON_SCREEN},
    {"ObjectsInState", TOKEN_OBJECTS_IN_STATE},

    // Definitions.
    {"Resolution", TOKEN_RESOLUTION},
    {"Line", TOKEN_LINE},
    {"Field", TOKEN_FIELD},
    {"Route", TOKEN_ROUTE},
    {"FlowDetector", TOKEN_FLOW_DETECTOR},
    {"MotionDetector", TOKEN_MOTION_DETECTOR},
    {"BestFaceDetector", TOKEN_BEST_FACE_DETECTOR},
    {"CrowdDensityEstimator", TOKEN_CROWD_DENSITY_ESTIMATOR},
    {"Loitering", TOKEN_LOITERING},
    {"GroupDetector", TOKEN_GROUP_DETECTOR},
    {"ColorHistogram", TOKEN_COLOR_HISTOGRAM},
    {"SoundDetector", TOKEN_SOUND_DETECTOR},
    {"AttributeDetector", TOKEN_ATTRIBUTE_DETECTOR},
    {"CategoryGroup", TOKEN_CATEGORY_GROUP},
    {"Attributes", TOKEN_ATTRIBUTES},

    // Options and their values.
    {"Point", TOKEN_POINT},
    {"Time", TOKEN_TIME},
    {"Radius", TOKEN_RADIUS},
    {"Min", TOKEN_MIN},
    {"Max", TOKEN_MAX},
    {"PTZ", TOKEN_PTZ},
    {"Distance", TOKEN_DISTANCE},
    {"AggregationTime", TOKEN_AGGREGATION_TIME},
    {"DebounceTime", TOKEN_DEBOUNCE_TIME},
    {"SmoothingTime", TOKEN_SMOOTHING_TIME},
    {"MinPercentage", TOKEN_MIN_PERCENTAGE},
    {"Mode", TOKEN_MODE},
    {"MaxGap", TOKEN_MAX_GAP},
    {"SetRelation", TOKEN_SET_RELATION},
    {"CounterFlow", TOKEN_COUNTER_FLOW},
    {"Activity", TOKEN_ACTIVITY},
    {"MinConfidence", TOKEN_MIN_CONFIDENCE},
    {"MinScore", TOKEN_MIN_SCORE},
    {"Size", TOKEN_SIZE},
    {"Text", TOKEN_TEXT},
    {"TopLeft", TOKEN_TOP_LEFT},
    {"RGB", TOKEN_RGB},
    {"TimeInterval", TOKEN_TIME_INTERVAL},
    {"CrowdDensityField", TOKEN_CROWD_DENSITY_FIELD},
    {"Samples", TOKEN_SAMPLES},
    {"HSV", TOKEN_HSV},
    {"Similarity", TOKEN_SIMILARITY},
    {"Outlier", TOKEN_OUTLIER},
    {"ObjectSet", TOKEN_SET_KIND},
    {"TriggerPoint", TOKEN_SET_KIND},
    {"BaryCenter", TOKEN_ANCHOR, 0},
    {"BoundingBox", TOKEN_ANCHOR, GeometryOption::BoundingBox},
    {"FootPoint", TOKEN_ANCHOR, GeometryOption::FootPoint},
    {"Intersection", TOKEN_RELATION, 0},
    {"Covering", TOKEN_RELATION, GeometryOption::Covering},
    {"KeepMax", TOKEN_COUNTER_MODE, 0},
    {"Wraparound", TOKEN_COUNTER_MODE, 1},
    {"UseCurrent", TOKEN_GROUP_MODE, 0},
    {"UseHistory", TOKEN_GROUP_MODE, 1},
}));

}  // namespace

const Keyword* findKeyword(std::string_view word) {
  // Binary search for the first entry whose text is not less than the word. Declaring the result
  // as a pointer relies on a standard library whose array iterators are plain pointers.
  const auto* found = std::ranges::lower_bound(kKeywords, word, {}, &Keyword::text);
  // The position found may belong to another word: "Lin" lands on "Line" and is turned down by the
  // comparison. A word beyond the last entry, such as "zone", gives the end, which has to be ruled
  // out before the text is read.
  return found != kKeywords.end() && found->text == word ? found : nullptr;
}

// Searches the table linearly, as it is sorted by text and not by value. GroupIncreased gives an
// empty text although it is an event type, because its word is reserved and carries no event
// token. Event and the state kinds give an empty text too, since their words begin statements.
std::string_view sceneEventKeyword(VCAEventType type) {
  const auto isEventOfType = [type](const Keyword& keyword) {
    // The token has to be tested along with the value, because alarms, attributes and other groups
    // number their entries independently and could match the type's number by chance.
    const bool isEvent =
        keyword.token == TOKEN_NUMBERED_EVENT || keyword.token == TOKEN_PLAIN_EVENT || keyword.token == TOKEN_BEST_FACE;
    return isEvent && keyword.value == valueOf(type);
  };
  const auto* found = std::ranges::find_if(kKeywords, isEventOfType);
  return found != kKeywords.end() ? found->text : std::string_view();
}
