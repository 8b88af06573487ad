/* The grammar of task scripts. It builds nothing itself: each rule hands its values to C_ParserActionRE. */

%require "3.8"
%expect 0
%locations
%define api.pure full
%define api.prefix {evl}
%define api.token.prefix {TOKEN_}
%define api.location.type {SourcePosition}
%lex-param {ScriptScanner& scanner}
%parse-param {ScriptScanner& scanner} {C_ParserActionRE& act}

%code requires {
#include "ruleengine/evtmgr/source_position.h"
#include "ruleengine/rule_engine/rules/object_conditions.h"
#include "ruleengine/rule_engine/rules/rules.h"
#include "ruleengine/rule_engine/script/event_tuple_info.h"
#include "ruleengine/rule_engine/script/parser_values.h"

class C_ParserActionRE;
class ScriptScanner;

// Without this promise the stacks do not grow beyond their first 200 entries.
#define EVLLTYPE_IS_TRIVIAL 1
}

%code {
#include <type_traits>

#include "ruleengine/evtmgr/parser_memory.h"
#include "ruleengine/rule_engine/script/parser_action.h"
#include "ruleengine/rule_engine/script/scanner.h"
#include "ruleengine/rule_engine/script/script_numbers.h"

static_assert(std::is_trivial_v<EVLSTYPE> && std::is_trivial_v<SourcePosition>);

#define YYMALLOC C_ParserAllocEvl::allocate
#define YYFREE C_ParserAllocEvl::release

// A rule spans its symbols; an empty one sits at the end of the symbol before it. The faults that its action finds
// are reported at its first line.
#define YYLLOC_DEFAULT(rule, symbols, count)                                            \
  do {                                                                                  \
    (rule) = YYRHSLOC(symbols, (count) ? 1 : 0).through(YYRHSLOC(symbols, count));      \
    if (!(count)) (rule).step();                                                        \
    act.context.setPosition(rule);                                                      \
  } while (false)

// A statement starts at "external" when it has one; left out, that sits at the end of the statement before.
static SourcePosition statementStart(bool external, const SourcePosition& externalAt,
                                     const SourcePosition& keywordAt) {
  return external ? externalAt : keywordAt;
}

static int evllex(EVLSTYPE* value, SourcePosition* position, ScriptScanner& scanner) {
  return scanner.next(*value, *position);
}

// The error rules write the message of a syntax error, because they know how far the faulty text reaches. Where the
// parser gives up, parse() needs to know.
static void evlerror(SourcePosition* position, ScriptScanner&, C_ParserActionRE& act, const char*) {
  act.context.setStopPosition(*position);
  act.context.nameUnknownWordAt(*position);
}

using HistogramOption = DefinitionActions::HistogramOption;

// Stands for a word that names no class; the script is refused, so it is never built into anything.
constexpr uint32_t kUnknownClassId = 0xFFFF;
}

%initial-action { @$ = kStartOfScript; }

%union {
  bool flag;
  uint32_t integer;
  const char* text;
  TypedValue number;
  ValueRange range;
  TaskHeader task;
  VCAEventType eventType;
  ObjectAttribute attribute;
  BeforeOperator before;
  TupleScope scope;
  EventExpr event;
  NumExpr expression;
  C_CondNode* condition;
}

%token <number> NUMBER
%token <text> IDENTIFIER QUOTED_TEXT
%token <task> TASK_HEADER
%token <integer> HASH_ID CLASS_NAME BOOLEAN SIDE NUMBERED_EVENT PLAIN_EVENT EDGE GLOBAL_ALARM ATTRIBUTE HAS_ATTRIBUTE
%token <integer> ANCHOR RELATION COUNTER_MODE GROUP_MODE
%token TASK_END BAD_WORD SET_KIND ASSIGN ":="
%token EXTERNAL "external" EVENT "Event" OBJECT_STATE "ObjectState" SIMPLE_STATE "SimpleState" COUNTER "Counter"
%token BEFORE "before" WITH "with" WHERE "where" BEST_FACE "BestFace" DIRECTION "Direction" VELOCITY "Velocity"
%token INSIDE_FIELD "InsideField" IS_LOITERING "IsLoitering" SIMILAR_TO_COLOR "SimilarToColor"
%token ATTRIBUTE_STATE "AttributeState" IS_STATIONARY "IsStationary" HAS_CLASS "HasClass" HAD_CLASS "HadClass"
%token HAS_SUBCLASS "HasSubclass" DETECTED_SOUND "DetectedSound" DETECTED_FLOW "DetectedFlow"
%token DETECTED_GROUP "DetectedGroup" DETECTED_MOTION "DetectedMotion" ESTIMATED_CROWD_DENSITY "EstimatedCrowdDensity"
%token OBJECTS_IN_FIELD "ObjectsInField" OBJECTS_ON_SCREEN "ObjectsOnScreen" OBJECTS_IN_STATE "ObjectsInState"
%token RESOLUTION "Resolution" LINE "Line" FIELD "Field" ROUTE "Route" FLOW_DETECTOR "FlowDetector"
%token MOTION_DETECTOR "MotionDetector" BEST_FACE_DETECTOR "BestFaceDetector"
%token CROWD_DENSITY_ESTIMATOR "CrowdDensityEstimator" LOITERING "Loitering" GROUP_DETECTOR "GroupDetector"
%token COLOR_HISTOGRAM "ColorHistogram" SOUND_DETECTOR "SoundDetector" ATTRIBUTE_DETECTOR "AttributeDetector"
%token CATEGORY_GROUP "CategoryGroup" ATTRIBUTES "Attributes"
%token POINT "Point" TIME "Time" RADIUS "Radius" MIN "Min" MAX "Max" PTZ "PTZ" DISTANCE "Distance"
%token AGGREGATION_TIME "AggregationTime" DEBOUNCE_TIME "DebounceTime" SMOOTHING_TIME "SmoothingTime"
%token MIN_PERCENTAGE "MinPercentage" MODE "Mode" MAX_GAP "MaxGap" SET_RELATION "SetRelation"
%token COUNTER_FLOW "CounterFlow" ACTIVITY "Activity" MIN_CONFIDENCE "MinConfidence" MIN_SCORE "MinScore" SIZE "Size"
%token TEXT "Text" TOP_LEFT "TopLeft" RGB "RGB" TIME_INTERVAL "TimeInterval" CROWD_DENSITY_FIELD "CrowdDensityField"
%token SAMPLES "Samples" HSV "HSV" SIMILARITY "Similarity" OUTLIER "Outlier"

%type <flag> external_opt positive_opt
%type <integer> point_list route_points category_ref class_name
%type <number> range_low range_high limit_value similarity_option
%type <range> range checked_range
%type <eventType> state_kind
%type <attribute> attribute_name
%type <before> before_op before_range
%type <event> basic_event event_expr
%type <expression> num_expr attribute_ref object_opt
%type <condition> condition predicate where_opt

%left OR
%left AND
%left WITHIN
%precedence NOT
%nonassoc EQUAL NOT_EQUAL
%left '+' '-'

%%

script
  : %empty
  | resolution_block
  | resolution_block statement_list
  | statement_list
  | error  { act.context.syntaxError(@1); }
  ;

resolution_block
  : "Resolution" ":=" '{' resolution_list '}' ';'  { act.definitions.resolutionDone(); }
  ;

resolution_list
  : resolution_item
  | resolution_list resolution_item
  | resolution_list error  { act.context.syntaxError(@2); }
  ;

resolution_item
  : "Min" '(' NUMBER ',' NUMBER ')'  { act.definitions.SetResolutionMin(toFloat($3), toFloat($5)); }
  | "Max" '(' NUMBER ',' NUMBER ')'  { act.definitions.SetResolutionMax(toFloat($3), toFloat($5)); }
  ;

statement_list
  : statement
  | statement_list statement
  | statement_list error  { act.context.syntaxError(@2); }
  ;

statement
  : event_def ';'
  | state_def ';'
  | counter_def ';'
  | geometry_def ';'
  | detector_def ';'
  | TASK_HEADER  { act.CreateTask($1); }
  | TASK_END
  | error ';'    { act.context.syntaxError(@1); }
  ;

/* Left out, this sits at the end of the previous statement, so the rules that start with it set their own position
   with statementStart(). */
external_opt
  : %empty      { $$ = false; }
  | "external"  { $$ = true; }
  ;

/* Events. A block sets the scope of its condition and puts the enclosing one back when it ends. */

event_def
  : external_opt "Event" HASH_ID ":=" event_expr
      { act.context.setPosition(statementStart($1, @1, @2)); act.events.CreateEventRoot($3, $5, $1); }
  ;

basic_event
  : NUMBERED_EVENT HASH_ID  { $$ = act.events.CreateBasicEventWithId(static_cast<VCAEventType>($1), $2); }
  | "Event" HASH_ID         { $$ = act.events.CreateBasicEventWithId(VCAEventType::Event, $2); }
  | "BestFace" HASH_ID      { $$ = act.events.CreateBasicEventWithId(VCAEventType::BestFace, $2); }
  | "BestFace"              { $$ = act.events.CreateBasicEvent(VCAEventType::BestFace); }
  | PLAIN_EVENT             { $$ = act.events.CreateBasicEvent(static_cast<VCAEventType>($1)); }
  ;

event_expr
  : basic_event
  | EDGE state_kind HASH_ID   { $$ = act.events.CreateChangingState(static_cast<StateEdge>($1), $2, $3); }
  | event_expr OR event_expr  { $$ = act.events.CreateOrNode($1, $3); }
  | '{' event_expr[event]
      <scope>{ $$ = act.context.tuples().setScope({$event.tuple, nullptr}); }[outer]
    where_opt '}'
      { act.context.tuples().setScope($outer); $$ = act.events.CreateWhereNode($event, $where_opt); }
  | '{' event_expr[first] before_op event_expr[second]
      <scope>{ $$ = act.context.tuples().setScope({$first.tuple, $second.tuple}); }[outer]
    where_opt '}'
      {
        act.context.tuples().setScope($outer);
        $$ = act.events.CreateBeforeNode($first, $before_op, $second, $where_opt);
      }
  ;

before_op
  : "before" before_range      { $$ = $2; }
  | NOT "before" before_range  { $$ = $3; $$.negated = true; }
  ;

before_range
  : %empty  { $$ = {0, 0, false}; }
  | range   { $$ = act.events.CreateBeforeRange($1); }
  ;

where_opt
  : %empty             { $$ = nullptr; }
  | "where" condition  { $$ = $2; }
  ;

/* States. */

state_def
  : external_opt state_kind HASH_ID ":="
      <scope>{ $$ = act.context.tuples().setScope({act.context.tuples().stateTuple($state_kind), nullptr}); }[outer]
    condition state_options_opt
      {
        act.context.tuples().setScope($outer);
        act.context.setPosition(statementStart($external_opt, @external_opt, @state_kind));
        act.CreateState($state_kind, $HASH_ID, $condition, $external_opt);
      }
  ;

state_kind
  : "ObjectState"  { $$ = VCAEventType::ObjectState; }
  | "SimpleState"  { $$ = VCAEventType::SimpleState; }
  ;

state_options_opt : %empty | "with" state_options ;
state_options : state_option | state_options state_option ;

state_option
  : debounce_option
  | "AggregationTime" '(' NUMBER ')'  { act.definitions.SetAggregationTime(toMilli($3)); }
  ;

/* Conditions and expressions. */

condition
  : predicate
  | event_expr WITHIN checked_range  { $$ = act.events.CreatePassedEventExpr($1, $3); }
  | condition WITHIN checked_range   { $$ = act.conditions.CreateTriggerExpr($1, $3); }
  | num_expr WITHIN checked_range    { $$ = act.conditions.CreateWithinExpr($1, $3); }
  | condition AND condition          { $$ = act.conditions.CreateAndCondition($1, $3); }
  | condition OR condition           { $$ = act.conditions.CreateOrCondition($1, $3); }
  | num_expr EQUAL num_expr          { $$ = act.conditions.CreateEqualExpr($1, $3); }
  | num_expr NOT_EQUAL num_expr      { $$ = act.conditions.CreateNotEqualExpr($1, $3); }
  | NOT condition                    { $$ = act.conditions.CreateNotCondition($2); }
  | '(' condition ')'                { $$ = $2; }
  ;

predicate
  : "InsideField" HASH_ID object_opt     { $$ = act.conditions.CreateInsideFieldExpr($2, $3); }
  | "IsLoitering" HASH_ID object_opt     { $$ = act.conditions.CreateIsLoiteringExpr($2, $3); }
  | "DetectedGroup" HASH_ID object_opt   { $$ = act.conditions.CreateDetectedGroupExpr($2, $3); }
  | "SimilarToColor" HASH_ID object_opt  { $$ = act.conditions.CreateSimilarToColorExpr($2, $3); }
  | "AttributeState" HASH_ID object_opt  { $$ = act.conditions.CreateAttributeStateExpr($2, $3); }
  | "ObjectState" HASH_ID object_opt     { $$ = act.conditions.CreateObjectStateExpr($2, $3); }
  | HAS_ATTRIBUTE object_opt  { $$ = act.conditions.CreateHasAttributeExpr(static_cast<ObjectAttribute>($1), $2); }
  | "IsStationary"                       { $$ = act.conditions.CreateIsStationaryExpr(); }
  | "HasClass" '(' class_list ')'        { $$ = act.conditions.CreateHasClassExpr(act.classList.classes); }
  | "HadClass" '(' class_list ')'        { $$ = act.conditions.CreateHadClassExpr(act.classList.classes); }
  | "HasSubclass" '(' class_name ',' checked_range ')'  { $$ = act.conditions.CreateHasSubclassRangeExpr($3, $5); }
  | "HasSubclass" '(' class_name ',' NUMBER ')'         { $$ = act.conditions.CreateHasSubclassValueExpr($3, $5); }
  | "HasSubclass" '(' class_name ',' class_name ')'     { $$ = act.conditions.CreateHasSubclassClassExpr($3, $5); }
  | "DetectedFlow" HASH_ID               { $$ = act.conditions.CreateDetectedFlowExpr($2); }
  | "DetectedSound" HASH_ID              { $$ = act.conditions.CreateDetectedSoundExpr($2); }
  | "DetectedMotion" HASH_ID             { $$ = act.conditions.CreateDetectedMotionExpr($2); }
  | "EstimatedCrowdDensity" HASH_ID      { $$ = act.conditions.CreateCrowdDensityExpr($2); }
  | "SimpleState" HASH_ID                { $$ = act.conditions.CreateSimpleStateExpr($2); }
  | GLOBAL_ALARM                         { $$ = act.conditions.CreateGlobalAlarmExpr($1); }
  | BOOLEAN                              { $$ = act.conditions.CreateBoolConst($1 != 0); }
  ;

num_expr
  : NUMBER                     { $$ = act.conditions.CreateNumberConst($1); }
  | attribute_ref
  | attribute_name object_opt  { $$ = act.conditions.CreateAttributeExpr($1, $2); }
  | "ObjectsInState" HASH_ID   { $$ = act.conditions.CreateStateExpr(VCAEventType::ObjectsInState, $2); }
  | "ObjectsInField" HASH_ID   { $$ = act.conditions.CreateStateExpr(VCAEventType::ObjectsInField, $2); }
  | "ObjectsOnScreen"          { $$ = act.conditions.CreateStateExpr(VCAEventType::ObjectsOnScreen); }
  | "Counter" HASH_ID          { $$ = act.counters.CreateCounterExpr($2); }
  | num_expr '+' num_expr      { $$ = act.conditions.CreateAddExpr($1, $3); }
  | num_expr '-' num_expr      { $$ = act.conditions.CreateSubExpr($1, $3); }
  | '(' num_expr ')'           { $$ = $2; }
  ;

attribute_name
  : "Direction"  { $$ = ObjectAttribute::Direction; }
  | "Velocity"   { $$ = ObjectAttribute::Velocity; }
  | ATTRIBUTE    { $$ = static_cast<ObjectAttribute>($1); }
  ;

attribute_ref
  : SIDE '.' IDENTIFIER  { $$ = act.conditions.CreateAttributeRef(static_cast<EventSide>($1), $3); }
  | IDENTIFIER           { $$ = act.conditions.CreateAttributeRef(EventSide::Unnamed, $1); }
  ;

object_opt
  : %empty                 { $$ = act.conditions.CreateSubjectRef(); }
  | '(' attribute_ref ')'  { $$ = $2; }
  ;

class_list
  : class_name             { act.classList.firstClass($1); }
  | class_list class_name  { act.classList.nextClass($2); }
  ;

/* A word that names no class, such as a misspelt one, is named in the message rather than left to a syntax error. */
class_name
  : CLASS_NAME
  | IDENTIFIER  { act.context.reportError($1, ParserError::NotDefined); $$ = kUnknownClassId; }
  ;

range : '(' range_low ',' range_high ')'  { $$ = {$2, $4}; } ;
checked_range : range  { $$ = act.conditions.CreateTimeRange($1.low, $1.high); } ;
range_low : NUMBER | '*'  { $$ = TypedValue::openLow(); } ;
range_high : NUMBER | '*'  { $$ = TypedValue::openHigh(); } ;
limit_value : range_low ;

/* Counters. The options that place and colour a counter's text are for the user interface. */

counter_def
  : external_opt "Counter" HASH_ID ":=" '{' basic_event counter_options '}'
      { act.context.setPosition(statementStart($1, @1, @2)); act.counters.SetCounterState($3, $6, $1); }
  | external_opt "Counter" HASH_ID ":=" '{' num_expr counter_options '}'
      { act.context.setPosition(statementStart($1, @1, @2)); act.counters.CreateCounter($3, $6, $1); }
  ;

counter_options : %empty | counter_options counter_option ;

counter_option
  : WITHIN checked_range                { act.counters.CreateLimitOption($2); }
  | "Mode" '(' COUNTER_MODE ')'         { act.counters.SetCounterMode($3); }
  | "Text" '(' '"' QUOTED_TEXT '"' ')'  { act.counters.SetCounterText($4); }
  | "TimeInterval" '(' NUMBER ')'
  | "TopLeft" '(' NUMBER ',' NUMBER ')'
  | "RGB" '(' NUMBER ',' NUMBER ',' NUMBER ')'
  ;

/* Geometry. */

geometry_def
  : "Line" HASH_ID ":=" '{' point point line_options '}'               { act.definitions.CreateLine($2); }
  | "Field" HASH_ID ":=" '{' point point point_list field_options '}'  { act.definitions.CreateField($2, 2 + $7); }
  | "Route" HASH_ID ":=" '{' route_points route_options '}'            { act.definitions.CreateRoute($2, $5); }
  ;

point : "Point" '(' NUMBER ',' NUMBER ')'  { act.definitions.AddPoint(toFloat($3), toFloat($5)); } ;

point_list
  : point             { $$ = 1; }
  | point_list point  { $$ = $1 + 1; }
  ;

route_point : point "Distance" '(' NUMBER ')'  { act.definitions.SetRoutePointDistance(toFloat($4)); } ;

route_points
  : route_point route_point   { $$ = 2; }
  | route_points route_point  { $$ = $1 + 1; }
  ;

line_options : %empty | line_options line_option ;
line_option : direction_option | debounce_option | ptz_option | anchor_option ;

field_options : %empty | field_options field_option ;

field_option
  : debounce_option | ptz_option | anchor_option
  | "SetRelation" '(' RELATION ')'  { act.definitions.SetSetRelation($3); }
  ;

route_options : %empty | route_options route_option ;

route_option
  : direction_option | ptz_option | anchor_option
  | "MaxGap" '(' NUMBER ')'         { act.definitions.SetMaxGap(toUnsigned($3)); }
  | "MinPercentage" '(' NUMBER ')'  { act.definitions.SetMinPercentage(toUnsigned($3)); }
  ;

direction_option : "Direction" '(' NUMBER ')'  { act.definitions.SetDirectionOption(toUnsigned($3)); } ;
debounce_option : "DebounceTime" '(' NUMBER ')'  { act.definitions.SetDebounceTime(toMilli($3)); } ;
anchor_option : SET_KIND '(' ANCHOR ')'  { act.definitions.SetAnchor($3); } ;

ptz_option
  : "PTZ" '(' NUMBER ',' NUMBER ',' NUMBER ')'  { act.definitions.SetPtz(toFloat($3), toFloat($5), toFloat($7)); }
  ;

/* Detectors. Their options come in a fixed order. */

detector_def
  : "Loitering" HASH_ID ":=" '{' "Radius" '(' NUMBER[radius] ')' "Time" '(' NUMBER[time] ')' '}'
      { act.definitions.CreateLoiteringDetector($2, toFloat($radius), toMilli($time)); }
  | "GroupDetector" HASH_ID ":=" '{' "Radius" '(' NUMBER[radius] ')' "Time" '(' NUMBER[time] ')'
    "Size" '(' NUMBER[size] ')' group_mode_opt '}'
      { act.definitions.CreateGroupDetector($2, toFloat($radius), toMilli($time), toUnsigned($size)); }
  | "ColorHistogram" HASH_ID ":=" '{' hsv_list histogram_options '}'
      { act.definitions.CreateColorHistogram($2); }
  | "FlowDetector" HASH_ID ":=" '{' flow_options '}'
      { act.definitions.CreateFlowDetector($2); }
  | "FlowDetector" HASH_ID ":=" '{' direction_range direction_range_opt flow_options '}'
      { act.definitions.CreateFlowDetector($2); }
  | "FlowDetector" HASH_ID ":=" '{' "CounterFlow" '(' NUMBER[time] ',' NUMBER[angle] ')' flow_options '}'
      { act.definitions.CreateCounterFlowDetector($2, toFloat($time), toFloat($angle)); }
  | "CrowdDensityEstimator" HASH_ID ":=" '{' activity_opt crowd_field_opt crowd_option_opt '}'
      { act.definitions.CreateCrowdDensityEstimator($2); }
  | "MotionDetector" HASH_ID ":=" '{' activity_opt size_opt field_ref_opt '}'
      { act.definitions.CreateMotionDetector($2); }
  | "BestFaceDetector" HASH_ID ":=" '{' min_confidence_opt min_score_opt size_opt field_ref_opt '}'
      { act.definitions.CreateBestFaceDetector($2); }
  | "SoundDetector" HASH_ID ":=" '{' class_list min_confidence_opt direction_range_opt '}'
      { act.definitions.CreateSoundDetector($2, act.classList); }
  | "CategoryGroup" HASH_ID ":=" category_group
      { act.attributes.CreateCategoryGroup($2); }
  | "Attributes" ":=" '{' attribute_def_list '}'
  | "AttributeDetector" HASH_ID ":=" '{' positive_opt attribute_item_list attribute_detector_options '}'
      { act.attributes.CreateAttributeDetector($2, $positive_opt, act.definitions.takeRecord()); }
  ;

flow_options : velocity_opt activity_opt field_ref_opt ;

direction_range
  : "Direction" '(' NUMBER ',' NUMBER ')'  { act.definitions.SetDirectionRange(toFloat($3), toFloat($5)); }
  ;

direction_range_opt
  : %empty
  | "Direction" '(' NUMBER ',' NUMBER ')'  { act.definitions.SetSecondDirectionRange(toFloat($3), toFloat($5)); }
  ;

velocity_opt : %empty | "Velocity" range  { act.definitions.SetVelocityRange($2); } ;
activity_opt : %empty | "Activity" range  { act.definitions.SetActivityRange($2); } ;
size_opt : %empty | "Size" range  { act.definitions.SetSizeRange($2); } ;
field_ref : "Field" HASH_ID  { act.definitions.SetFieldReference($2); } ;
field_ref_opt : %empty | field_ref ;
min_confidence : "MinConfidence" '(' limit_value ')'  { act.definitions.SetMinConfidence($3); } ;
min_confidence_opt : %empty | min_confidence ;
min_score_opt : %empty | "MinScore" '(' limit_value ')'  { act.definitions.SetMinScore($3); } ;
group_mode_opt : %empty | "Mode" '(' GROUP_MODE ')'  { act.definitions.SetGroupMode($3); } ;
crowd_field_opt : %empty | "CrowdDensityField" HASH_ID  { act.definitions.SetCrowdField($2); } ;

crowd_option_opt
  : %empty
  | debounce_option
  | "SmoothingTime" '(' NUMBER ')'  { act.definitions.SetSmoothingTime(toMilli($3)); }
  ;

hsv_list : hsv_entry | hsv_list hsv_entry ;

hsv_entry
  : "HSV" '(' NUMBER ',' NUMBER ',' NUMBER ')'
      { act.definitions.AddHsvEntry(toUnsigned($3), toUnsigned($5), toUnsigned($7)); }
  | "HSV" '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')'
      { act.definitions.AddHsvEntry(toUnsigned($3), toUnsigned($5), toUnsigned($7), toUnsigned($9)); }
  ;

histogram_options : %empty | histogram_options histogram_option ;

histogram_option
  : similarity_option         { act.definitions.AddHistogramOption(HistogramOption::Similarity, toCenti($1)); }
  | "Outlier" '(' NUMBER ')'  { act.definitions.AddHistogramOption(HistogramOption::Outlier, toCenti($3)); }
  ;

similarity_option : "Similarity" '(' NUMBER ')'  { $$ = $3; } ;

/* Categories, attributes and their detectors. */

category_group : '{' { act.attributes.BeginCategoryGroup(); } category_entries '}' ;
category_entries : category_entry | category_entries category_entry ;
category_entry : IDENTIFIER '(' NUMBER ')'  { act.attributes.AddCategoryEntry($1, toUnsigned($3)); } ;

category_ref
  : "CategoryGroup" HASH_ID  { $$ = act.attributes.CategoryGroupReference($2); }
  | category_group           { $$ = act.attributes.CreateInlineCategoryGroup(); }
  ;

attribute_def
  : IDENTIFIER '(' NUMBER ')' category_ref  { act.attributes.AddAttributeDefinition($1, toUnsigned($3), $5); }
  ;

attribute_def_list
  : attribute_def
  | attribute_def_list attribute_def
  | attribute_def_list error  { act.context.syntaxError(@2); }
  ;

positive_opt
  : %empty  { $$ = true; }
  | NOT     { $$ = false; }
  ;

attribute_item_list
  : attribute_item
  | attribute_item_list attribute_item
  | attribute_item_list error  { act.context.syntaxError(@2); }
  ;

attribute_item
  : NUMBER { act.attributes.BeginItemByNumber(toUnsigned($1)); } '(' value_list ')'
      { act.attributes.EndAttributeItem(); }
  | IDENTIFIER { act.attributes.BeginItemByName($1); } '(' value_list ')'
      { act.attributes.EndAttributeItem(); }
  | CLASS_NAME '(' value_list ')'
      {
        act.context.syntaxError(@1);
        act.context.reportError("Identifier used for a class description and cannot be used for an attribute.",
                                ParserError::Redefined);
      }
  ;

value_list
  : %empty                 { act.attributes.BeginValueList(); }
  | '"' QUOTED_TEXT '"'    { act.attributes.StringValueList($2); }
  | value_list NUMBER      { act.attributes.AddValue(toUnsigned($2)); }
  | value_list IDENTIFIER  { act.attributes.AddValue(act.attributes.ValueOfIdentifier($2)); }
  | value_list CLASS_NAME
      {
        act.context.syntaxError(@2);
        act.context.reportError("Identifier used for a class description and cannot be used for a category.",
                                ParserError::Redefined);
      }
  ;

attribute_detector_options : %empty | attribute_detector_options attribute_detector_option ;

attribute_detector_option
  : debounce_option | min_confidence | field_ref
  | "Samples" '(' NUMBER ')'  { act.attributes.SetSamples(toUnsigned($3)); }
  | similarity_option         { act.attributes.SetSimilarity(toCenti($1)); }
  ;
