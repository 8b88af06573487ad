/*
 * Feeds faulty scripts to the compiler and compares the whole error text, wording, order and line
 * numbers included. Most tests hand pairs of script and messages to expectMessages(), which also
 * requires that a failed script yields no definitions, and build the messages with fault(),
 * undefined() and outOfRange(). Tests of a limit usually add a script that lies exactly on it and
 * must compile, so a limit moved in either direction is noticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/script_rig.h"

namespace {

// A count of zero or less gives an empty text.
std::string repeated(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

// One rig serves all the cases without being cleared, so messages or identifiers that a failed
// script left behind would show up in the next case. The messages are compared in full: an extra
// one fails the test just as a lacking one does.
void expectMessages(std::initializer_list<std::pair<std::string, std::string>> cases) {
  test::ScriptRig rig;
  for (const auto& [script, messages] : cases) {
    EXPECT_FALSE(rig.compile(script)) << script;
    EXPECT_EQ(rig.errorText(), messages) << script;
    // One fault discards the definitions of the whole script, the correct statements among them.
    EXPECT_THAT(rig.definitions(), testing::IsEmpty()) << script;
  }
}

// Builds one complete message with its newline, so that several can simply be joined in the order
// in which they are expected.
std::string fault(const std::string& text, int line = 1) {
  return "syntax error: " + text + " in line " + std::to_string(line) + "\n";
}
std::string undefined(const std::string& name) { return fault("identifier '" + name + "' is not defined"); }
// The caller's text includes the permitted range, for example "Event #17 (1-16)".
std::string outOfRange(const std::string& text, int line = 1) {
  return fault("identifier '" + text + "' is not within valid range", line);
}

TEST(ScriptErrors, ASyntaxErrorSpansTheFailedStatementAndIsWrittenOnce) {
  // The span runs from the start of the failed statement to the column behind the token that could
  // not be taken: in "Event #1 = Split;" the "=" stands in column 10, hence 1-11. A tab counts as
  // one column. Only the first syntax error is written, so "Event;" in the last case adds nothing,
  // but an undefined name in a statement between them is still reported.
  expectMessages({
      {"Event #1 := Appeared", "syntax error in line 1 within columns 1-21\n"},
      {"? ? ? ; ? ;", "syntax error in line 1 within columns 1-2\n"},
      {"\n\n  Line #1 := { Point(1, 2) };", "syntax error in line 3 within columns 3-29\n"},
      {"/* a\n b */ Line #1 := {\n Point(1, 2)\n\t\xC4 };", "syntax error within positions (2,7) and (4,3)\n"},
      {"Event #1 := GroupIncreased #1;", "syntax error in line 1 within columns 1-27\n"},
      {"SimpleState #1 := 1 == 1 == 1;", "syntax error in line 1 within columns 1-28\n"},
      {"Resolution := { Min(0, 0) Point", "syntax error in line 1 within columns 27-32\n"},
      {"MotionDetector #1 := { Size(1, 2) Activity(1, 2) };", "syntax error in line 1 within columns 1-43\n"},
      // Parsing goes on behind the next semicolon.
      {"Event #1 = Split;\nEvent #2 := Event #9;\nEvent;",
       "syntax error in line 1 within columns 1-11\n" + fault("identifier 'Event #9' is not defined", 2)},
  });
}

TEST(ScriptErrors, NamesWhatIsUndefinedRedefinedOrOutOfRange) {
  const std::string line = "Line #3 := { Point(0, 0) Point(9, 9) };";
  // Numbers belong to their kind, so SimpleState #7 does not define ObjectState #7, and an event
  // cannot refer to itself because it is not yet defined inside its own statement. A number beyond
  // the range is "not within valid range" where it is defined but "not defined" where it is used,
  // as with Counter #33. An identifier of 32 characters is already too long.
  expectMessages({
      {line + "\n\n" + line, fault("identifier 'Line #3' is redefined", 3)},
      {"Event #1 := Split;\n// again\nEvent #1 := Split;", fault("identifier 'Event #1' is redefined", 3)},
      {line + " Event #1 := EnteredField #3;", undefined("Field #3")},
      {"Event #1 := Event #1;", undefined("Event #1")},
      {"SimpleState #7 := true; Event #1 := OnSet ObjectState #7;", undefined("ObjectState #7")},
      {"MotionDetector #1 := { Field #2 };", undefined("Field #2")},
      {"external Event #17 := Split;", outOfRange("Event #17 (1-16)")},
      {"ObjectState #33 := true;", outOfRange("ObjectState #33 (1-32)")},
      {"Loitering #0 := { Radius(1) Time(1) };", outOfRange("Loitering #0 (1-32)")},
      // Some kinds of detector have fewer places in the scene.
      {"GroupDetector #9 := { Radius(1) Time(1) Size(2) };", outOfRange("GroupDetector #9 (1-8)")},
      {"SoundDetector #9 := { Gunshot };", outOfRange("SoundDetector #9 (1-8)")},
      {"\nCrowdDensityEstimator #17 := { };",
       fault("identifier 'CrowdDensityEstimator #17 (1-16)' is not within valid range", 2)},
      {"BestFaceDetector #17 := { };", outOfRange("BestFaceDetector #17 (1-16)")},
      {"AttributeDetector #0 := { 1(1) };", outOfRange("AttributeDetector #0 (1-32)")},
      {"Counter #33 := { 1 };", outOfRange("Counter #33 (1-32)")},
      {"Event #1 := Split; Counter #0 := { Event #1 };", outOfRange("Counter #0 (1-32)")},
      // An external statement has fewer numbers, and only that range is named.
      {"external Event #33 := Split;", outOfRange("Event #33 (1-16)")},
      {"external ObjectState #33 := true; external SimpleState #0 := true;",
       outOfRange("ObjectState #33 (1-16)") + outOfRange("SimpleState #0 (1-16)")},
      {"Counter #1 := { 1 }; Counter #1 := { 2 };", fault("counter id is used twice")},
      // A statement starts at "external", wherever its keyword stands.
      {"external\nEvent #17 := Split;", outOfRange("Event #17 (1-16)")},
      {"external\n\nObjectState #17 := true;", outOfRange("ObjectState #17 (1-16)")},
      {"external\nCounter #33 := { 1 };", outOfRange("Counter #33 (1-32)")},
      {"Split;\nEvent #33 := Split;",
       "syntax error in line 1 within columns 1-6\n" + outOfRange("Event #33 (1-32)", 2)},
      {"Counter #1 := { 1 }; Counter #2 := { Counter #33 + Counter #0 };",
       undefined("Counter #33") + undefined("Counter #0")},
      {"Event #1 := { Split where " + std::string(32, 'x') + " == oid };",
       fault("identifier '" + std::string(32, 'x') + "' is too long") + "syntax error in line 1 within columns 1-59\n"},
  });
}

// The counterpart to the refusals above: the last number of each of these kinds, 8, 16 or 32, has
// to compile.
TEST(ScriptErrors, EachKindTakesNumbersUpToItsOwnLimit) {
  test::ScriptRig rig;
  EXPECT_TRUE(
      rig.compile("GroupDetector #8 := { Radius(1) Time(1) Size(2) }; SoundDetector #8 := { Gunshot };"
                  "CrowdDensityEstimator #16 := { }; BestFaceDetector #16 := { };"
                  "AttributeDetector #32 := { 1(1) }; MotionDetector #32 := { };"))
      << rig.errorText();
}

TEST(ScriptErrors, ChecksAttributesTypesAndRanges) {
  // A missing object gives two messages, one for the attribute and one for the type that was
  // expected, in this order.
  const std::string noObject = fault("attribute 'oid' is wrong") + fault("expected attribute of type OBJID");
  // Spelled out in full, because this message ends with an exclamation mark and does not have the
  // form that fault() builds.
  const std::string incompatible = "syntax error: incompatible types in line 1!\n";
  // The limits of "before" are reported in milliseconds, so before(2, 1) complains about '2000'.
  // Equal limits are not tried here; both interval cases have the lower limit above the upper one.
  expectMessages({
      {"SimpleState #1 := HasColor;", noObject},
      {"ObjectState #1 := true; Counter #1 := { Velocity };", noObject},
      // A wrong argument is not replaced by the object in scope.
      {"Event #1 := { Split before Split where HasColor(oid) };", noObject},
      {"Event #1 := { Split or Appeared where HasColor(oid2) };",
       fault("attribute 'oid2' is wrong") + fault("expected attribute of type OBJID")},
      {"Event #1 := { Split where HasColor(second.oid) };", noObject},
      {"Field #1 := { Point(0, 0) Point(9, 0) Point(9, 9) }; SimpleState #1 := InsideField #1(oid);", noObject},
      {"Event #1 := { Appeared where Velocity(oid2) within (1, 2) };",
       fault("attribute 'oid2' is wrong") + fault("expected attribute of type OBJID")},
      {"ObjectState #1 := oid == 3;", incompatible},
      {"ObjectState #1 := Velocity within (2, 1.5);", fault("empty interval")},
      {"Event #1 := { Split before(2, 1) Split };", fault("invalid value '2000'")},
      {"ObjectState #1 := true with AggregationTime(1);",
       fault("unexpected 'AggregationTime cannot be applied to ObjectStates!'")},
  });
}

// Capitalised words that are no keyword and name no class are read as identifiers, which the grammar mostly does not
// take: misspelt, most likely.
TEST(ScriptErrors, AWordThatNamesNothingIsNamed) {
  // Where the grammar has no place for an identifier, a syntax error follows the name. In a list
  // of classes or sounds it does take one, so the name is the only message, and the list is read
  // on: both "person" and "Persn" are reported.
  expectMessages({
      {"external Event #1 := Apeared;", undefined("Apeared") + "syntax error in line 1 within columns 1-29\n"},
      {"Event #1 := Split;\nLine #1 := { Piont(1, 2) Point(3, 4) };",
       fault("identifier 'Piont' is not defined", 2) + "syntax error in line 2 within columns 1-19\n"},
      {"Event #1 := { Split where Velocity within (Slow, *) };",
       undefined("Slow") + "syntax error in line 1 within columns 1-48\n"},
      {"external Event #1 := Appeared;\nexternal Event #2 := { Appeared where HasClass(Cra) };",
       fault("identifier 'Cra' is not defined", 2)},
      {"Event #1 := { Appeared where HadClass(Car person Persn) };", undefined("person") + undefined("Persn")},
      {"Event #1 := { Appeared where HasSubclass(Vehicel, Car) or HasSubclass(Car, Trk) };",
       undefined("Vehicel") + undefined("Trk")},
      {"SoundDetector #1 := { Gunshoot };", undefined("Gunshoot")},
  });
}

// Lowercase words are identifiers, which the grammar takes in few places: misspelt keywords, most likely.
TEST(ScriptErrors, ALowercaseWordThatTheGrammarCannotTakeIsNamed) {
  // The syntax error ends right behind the misspelt word. In the first case "extrenal" fills
  // columns 1 to 8, which gives 1-9.
  expectMessages({
      {"extrenal Event #1 := Appeared;", undefined("extrenal") + "syntax error in line 1 within columns 1-9\n"},
      {"SimpleState #1 := ObjectsOnScreen withn(1, *);",
       undefined("withn") + "syntax error in line 1 within columns 1-40\n"},
      {"Event #1 := { Appeared where HasClass(Car) adn HasClass(Truck) };",
       undefined("adn") + "syntax error in line 1 within columns 1-47\n"},
  });
}

// A quote that the line does not close would join the rest of the script to a text.
TEST(ScriptErrors, AnOpenQuoteIsNamedAtItsLine) {
  expectMessages({
      {"Event #1 := Appeared;\nexternal Counter #1 := { Event #1 Text(\"visitors };\nEvent #2 := Appeared;",
       fault("unexpected '\"visitors };'", 2) + "syntax error within positions (2,1) and (3,6)\n"},
      {"Attributes := { plate(1) { x(1) } };\r\nAttributeDetector #1 := { plate(\"AB12) };",
       fault("unexpected '\"AB12) };'", 2) + "syntax error in line 2 within columns 1-42\n"},
  });
}

// Options whose values have a range: one-way directions, percentages, and a radius kept in 16 bits of centimetres.
TEST(ScriptErrors, AnOptionBeyondItsRangeIsRefused) {
  const std::string route = "Route #1 := { Point(0, 0) Distance(1) Point(9, 9) Distance(1)";
  // The message names the line of the option and not that of the statement, as the first case
  // shows with Direction on the second line.
  expectMessages({
      {"Line #1 := { Point(0, 0) Point(9, 9)\n Direction(3) };", fault("value of Direction (0-2) is out of range", 2)},
      {route + " Direction(-1) };", fault("value of Direction (0-2) is out of range")},
      {route + " MinPercentage(150) };", fault("value of MinPercentage (0-100) is out of range")},
      {route + " MaxGap(101) };", fault("value of MaxGap (0-100) is out of range")},
      {"Loitering #1 := { Radius(700) Time(1) };", fault("value of Radius (0-655.35) is out of range")},
      {"GroupDetector #1 := { Radius(-1) Time(1) Size(2) };", fault("value of Radius (0-655.35) is out of range")},
  });
  // The upper limits themselves are valid. 655.35 m are 65535 cm, the last value that 16 bits
  // hold, whereas the 700 m above would be 70000.
  test::ScriptRig rig;
  EXPECT_TRUE(rig.compile("Line #1 := { Point(0, 0) Point(9, 9) Direction(2) };" + route +
                          " Direction(2) MinPercentage(100) MaxGap(100) };"
                          "Loitering #1 := { Radius(655.35) Time(1) };"))
      << rig.errorText();
}

// A definition that failed leaves its number undefined, and the uses say of what kind.
TEST(ScriptErrors, AnUndefinedNumberIsNamedWithItsKind) {
  // The misspelt option makes the whole line definition fail, so the event after it finds no Line
  // #1. That second message is a consequence of the first and is expected as well.
  expectMessages({
      {"Line #1 := { Point(0, 0) Point(9, 9) Direktion(1) };\nexternal Event #1 := CrossedLine #1;",
       undefined("Direktion") + "syntax error in line 1 within columns 1-47\n" +
           fault("identifier 'Line #1' is not defined", 2)},
  });
}

TEST(ScriptErrors, ChecksDefinitions) {
  // Several rules meet here. Min(5, 0) and Max(5, 9) leave no width, although the height is fine.
  // A second HSV entry without a weight of its own still adds to the sum, which 255 has already
  // used up. Categories written inside Attributes take group 0, so defining CategoryGroup #0
  // afterwards is a redefinition. Group 65536 would become 0 if it were cut to 16 bits; it is
  // refused by its full number, and its use adds no second message.
  expectMessages({
      {"Resolution := { Max(5, 9) Min(5, 0) };", fault("empty interval")},
      {"Field #1 := {" + repeated(" Point(1, 1)", 17) + "};", fault("number of area is out of range")},
      {"Route #1 := {" + repeated(" Point(1, 1) Distance(1)", 40) + "};",
       fault("number of trajectory is out of range")},
      {"ColorHistogram #1 := { HSV(361, 0, 0) };", fault("value of HSV is out of range")},
      {"ColorHistogram #1 := { HSV(0, 0, 0, 255) HSV(1, 0, 0) Outlier(100.5) };",
       fault("value of sum of HSV weights is out of range") + fault("value of Outlier is out of range")},
      {"Attributes := { a(1) CategoryGroup #4000000000 };", undefined("CategoryGroup #4000000000")},
      {"CategoryGroup #65536 := { x(1) }; Attributes := { a(1) CategoryGroup #65536 };",
       outOfRange("CategoryGroup #65536 (0-1024)")},
      {"Attributes := { a(1) { x(1) } }; CategoryGroup #0 := { y(1) };",
       fault("identifier 'CategoryGroup #0' is redefined")},
      {"Attributes := { a(1) { x(1) } }; AttributeDetector #1 := { a(y) b(1) 2(x) };",
       undefined("y") + undefined("b") + undefined("x")},
      {"AttributeDetector #1 := { 1(Car) };",
       "syntax error in line 1 within columns 27-32\n" +
           fault(
               "identifier 'Identifier used for a class description and cannot be used for a category.' is redefined")},
  });
}

TEST(ScriptErrors, ATaskHeaderEndsWithItsLine) {
  // The quote left open in the header takes in no more than the rest of that line. That the
  // statements behind it are still read shows in the later fault, which is found at its proper
  // line. "\r\n" counts as one line end, and the header is recognised with a space after the
  // slashes too.
  expectMessages({
      {"//@Task T:1 V:0 I:1 \"Gate 1 {\nexternal Event #1 := Appeared;\n"
       "external Counter #1 := { Event #1 Text(\"Visitors\") };\nexternal Event #2 := Appeared;\nEvent #3 := Event #9;",
       fault("unexpected '\"Gate 1 {'") + fault("identifier 'Event #9' is not defined", 5)},
      {"Event #1 := Split;\r\n// @Task I:1 \"a\" \"b {\r\nEvent #1 := Split;",
       fault("unexpected '\"b {'", 2) + fault("identifier 'Event #1' is redefined", 3)},
  });
}

// A comment that is never closed would swallow the rest of the script.
TEST(ScriptErrors, AnOpenBlockCommentIsNamedWhereItStarts) {
  expectMessages({
      {"external Event #1 := Appeared;\n/* an open comment\nexternal Event #2 := Appeared;",
       fault("unexpected '/* an open comment'", 2)},
      {"Event #1 := Split; /**/ /* one */\n\n  Event #2 := Split;/*\r\n*/ /* * ** /\n*",
       fault("unexpected '/* * ** /'", 4)},
      {"Event #1 := Split;\n\n/*" + std::string(40, 'x') + "*",
       fault("unexpected '/*" + std::string(30, 'x') + "'", 3)},
      // The open comment does not hide what went wrong before it.
      {"Event #1 := Event #9; /*", undefined("Event #9") + fault("unexpected '/*'")},
  });
  test::ScriptRig rig;
  EXPECT_TRUE(rig.compile("Event #1 := Split; /* a\n * b **/ Event #2 := Split; /*/ c */")) << rig.errorText();
}

TEST(ScriptErrors, ACounterCountsOnlyTheEventsOfAStatement) {
  const std::string figures =
      "Line #1 := { Point(0, 0) Point(9, 9) };\nField #2 := { Point(0, 0) Point(9, 0) Point(9, 9) };\n"
      "BestFaceDetector #1 := { };\n";
  const auto wrongEvent = [](const std::string& name) {
    return fault("identifier '" + name + "' is not an identifier of the correct action", 5);
  };
  // Naming the condition directly is refused even if its figure exists; the counter has to refer
  // to an Event. An undefined detector is reported in addition, before the complaint about the
  // event.
  expectMessages({
      {figures + "external Event #1 := EnteredField #2;\nexternal Counter #2 := { CrossedLine #1 };",
       wrongEvent("CrossedLine #1")},
      {figures + "\nCounter #1 := { LeftField #2 Text(\"Out\") };", wrongEvent("LeftField #2")},
      {figures + "\nCounter #1 := { Appeared };", wrongEvent("Appeared")},
      {figures + "\nCounter #1 := { Started within (0, 9) };", wrongEvent("Started")},
      {figures + "\nCounter #1 := { BestFace #1 };", wrongEvent("BestFace #1")},
      {figures + "\nCounter #1 := { DetectedAttribute #1 };",
       fault("identifier 'AttributeDetector #1' is not defined", 5) + wrongEvent("DetectedAttribute #1")},
  });
}

// Four kinds with 32 numbers each make 128 identifiers, which fill the table exactly.
TEST(ScriptErrors, AFullTableOfIdentifiersRefusesTheDefinitionThatDoesNotFit) {
  std::string script;
  for (int n = 1; n <= 32; ++n) {
    const std::string id = " #" + std::to_string(n) + " := ";
    script += "Line" + id + "{ Point(0, 0) Point(9, 9) }; Field" + id + "{ Point(0, 0) Point(9, 0) Point(9, 9) }; " +
              "SimpleState" + id + "true; Event" + id + "Split; ";
  }
  test::ScriptRig rig;
  // Has to succeed first, for it shows that 128 entries do fit and that the refusals below come
  // from one more.
  ASSERT_TRUE(rig.compile(script)) << rig.errorText();

  const std::string full = fault("number of identifiers is out of range", 2);
  expectMessages({
      {script + "\nObjectState #1 := true;\nObjectState #1 := true;",
       full + fault("number of identifiers is out of range", 3)},
      {script + "\nLoitering #1 := { Radius(1) Time(1) };", full},
      {script + "\nRoute #1 := { Point(0, 0) Distance(1) Point(9, 9) Distance(1) };", full},
      {script + "\nSimpleState #33 := { Split before Split } within (0, 1);",
       full + outOfRange("SimpleState #33 (1-32)", 2) + full},
      {script + "\nCategoryGroup #1 := { a(1) };", full},
  });
}

TEST(ScriptErrors, ASimilarityOfTextsIsARangeThatTheRecordHolds) {
  const std::string wrong = fault("value of Similarity (0-2.55) is out of range", 2);
  // Similarity is kept in hundredths, and 2.55 is 255, the last value of a byte. 2.56 would wrap
  // to 0 in 8 bits and 655.36 to 0 in 16, so the check has to come before the value is narrowed.
  for (const std::string value : {"2.56", "100", "-1", "655.36"}) {
    expectMessages({{"AttributeDetector #1 := { 1(\"AB123\")\n Similarity(" + value + ") };", wrong}});
  }
  test::ScriptRig rig;
  EXPECT_TRUE(rig.compile("AttributeDetector #1 := { 1(\"AB123\") Similarity(2.55) };")) << rig.errorText();
}

TEST(ScriptErrors, ManyMessagesAreCutToTheBuffer) {
  test::ScriptRig rig;
  EXPECT_FALSE(rig.compile("Event #1 := Split" + repeated(" or Event #9", 20) + ";"));
  // One message has 61 characters, so 20 of them make 1220. Of these, 255 remain: four whole
  // messages and the first 11 characters of the fifth.
  EXPECT_EQ(rig.errorText(), repeated(undefined("Event #9"), 20).substr(0, 255));
}

TEST(ScriptErrors, ADefinitionThatTheSceneCannotHoldIsNamedAtItsLine) {
  // These scripts follow the grammar and use known names. They fail when the definition is handed
  // on, as with two sounds for one detector, a class that is no sound, or six colours in one
  // histogram, and the message then names the definition as a whole.
  const std::pair<std::string, std::string> cases[] = {
      {"SoundDetector #1 := { Gunshot T3Siren };", fault("identifier 'SoundDetector #1' is not well-defined")},
      {"Line #1 := { Point(1, 1) Point(9, 9) };\nSoundDetector #2 := { Car };",
       fault("identifier 'SoundDetector #2' is not well-defined", 2)},
      {"ColorHistogram #3 := { HSV(0,99,99) HSV(30,99,99) HSV(60,99,99) HSV(90,99,99) HSV(120,99,99) "
       "HSV(150,99,99) };",
       fault("identifier 'ColorHistogram #3' is not well-defined")},
  };
  for (const auto& [script, message] : cases) {
    test::ScriptRig rig;
    EXPECT_FALSE(rig.compile(script)) << script;
    EXPECT_EQ(rig.errorText(), message) << script;
  }
}

// Fields and lines keep their debounce time in 1/256 s, in 16 bits.
TEST(ScriptErrors, ADebounceTimeThatAFigureCannotKeepIsRefused) {
  const std::string tooLong = fault("value of DebounceTime (0-255.99) is out of range");
  // The time is rounded to the nearest 1/256 s before it is checked: 255.999 * 256 = 65535.7
  // becomes 65536 and is refused, while 255.998 * 256 = 65535.5, just below the half, stays 65535
  // and passes further down. The fault is reported at the line where the statement starts, even
  // when the option stands on a later one.
  expectMessages({
      {"Field #1 := { Point(0, 0) Point(9, 0) Point(9, 9) DebounceTime(256) };", tooLong},
      {"Line #1 := { Point(0, 0) Point(9, 9) DebounceTime(255.999) };", tooLong},
      {"\nField #1 := { Point(0, 0) Point(9, 0)\n Point(9, 9) DebounceTime(300) };",
       fault("value of DebounceTime (0-255.99) is out of range", 2)},
  });
  test::ScriptRig rig;
  // The limit belongs to the figure and not to its use: a state that is built on the field may
  // wait 3600 s.
  EXPECT_TRUE(
      rig.compile("Field #1 := { Point(0, 0) Point(9, 0) Point(9, 9) DebounceTime(255.99) };\n"
                  "Line #1 := { Point(0, 0) Point(9, 9) DebounceTime(255.998) };\n"
                  "ObjectState #1 := InsideField #1 with DebounceTime(3600);\n"
                  "CrowdDensityEstimator #16 := { DebounceTime(120) };"))
      << rig.errorText();
}

// Rules and detectors hold a wait of up to 12 hours; the motion, flow and crowd detectors hold 120 s, and a
// counter-flow detector learns from at most 1024 s.
TEST(ScriptErrors, ATimeThatItsKindCannotHoldIsRefused) {
  const std::string wait = " (0-43200)";
  const std::string hold = " (0-120)";
  // 121 s are valid for a field by itself. The fault arises when a motion or flow detector takes
  // the field over, so it is reported at the detector's line and names the field.
  const std::string field = "Field #1 := { Point(0, 0) Point(9, 0) Point(9, 9) DebounceTime(121) };\n";
  // The line depends on the option: a debounce time after "with" is reported where the statement
  // starts, but "before" at its own line. A negative limit is refused like one that is too high,
  // and "*" as the upper limit does not excuse a lower one beyond 43200.
  expectMessages({
      {"Loitering #1 := { Radius(2) Time(43200.5) };", fault("value of Time" + wait + " is out of range")},
      {"Loitering #1 := { Radius(2) Time(100000) };", fault("value of Time" + wait + " is out of range")},
      {"Loitering #1 := { Radius(2) Time(-1) };", fault("value of Time" + wait + " is out of range")},
      {"GroupDetector #1 := { Radius(2) Time(47000) Size(2) };", fault("value of Time" + wait + " is out of range")},
      {"SimpleState #1 := true with DebounceTime(43201);", fault("value of DebounceTime" + wait + " is out of range")},
      {"\nObjectState #1 := true\n with DebounceTime(86400);",
       fault("value of DebounceTime" + wait + " is out of range", 2)},
      {"SimpleState #1 := true with AggregationTime(50000);",
       fault("value of AggregationTime" + wait + " is out of range")},
      {"AttributeDetector #1 := { 1(1) DebounceTime(44000) };",
       fault("value of DebounceTime" + wait + " is out of range")},
      {"SimpleState #1 := Appeared within (0, 43201);", fault("value of within" + wait + " is out of range")},
      {"SimpleState #1 := true within (50000, *);", fault("value of within" + wait + " is out of range")},
      {"SimpleState #1 := Appeared within (-1, 5);", fault("value of within" + wait + " is out of range")},
      {"Event #1 := { Appeared\n before(0, 86400) Split };", fault("value of before" + wait + " is out of range", 2)},
      {"Event #1 := { Appeared not before(90000, *) Split };", fault("value of before" + wait + " is out of range")},
      {"CrowdDensityEstimator #1 := { DebounceTime(121) };",
       fault("value of DebounceTime" + hold + " is out of range")},
      {"CrowdDensityEstimator #1 := { SmoothingTime(600) };",
       fault("value of SmoothingTime" + hold + " is out of range")},
      {field + "MotionDetector #1 := { Field #1 };",
       fault("value of DebounceTime of Field #1" + hold + " is out of range", 2)},
      {field + "FlowDetector #1 := { Direction(0, 90) Field #1 };",
       fault("value of DebounceTime of Field #1" + hold + " is out of range", 2)},
      {"FlowDetector #1 := { CounterFlow(1025, 45) };", fault("value of CounterFlow (0-1024) is out of range")},
      {"FlowDetector #1 := { CounterFlow(-1, 45) };", fault("value of CounterFlow (0-1024) is out of range")},
  });
  // Each limit itself is accepted. Field #1 may keep its 255 s because no detector uses it; the
  // detectors take Field #2 with 120 s.
  test::ScriptRig rig;
  EXPECT_TRUE(rig.compile(
      "Loitering #1 := { Radius(2) Time(43200) }; GroupDetector #1 := { Radius(2) Time(43200) Size(2) };\n"
      "SimpleState #1 := (Appeared within (0, 43200)) within (43200, *) with DebounceTime(43200) "
      "AggregationTime(43200);\n"
      "ObjectState #1 := true with DebounceTime(43200);\n"
      "Event #1 := { Appeared before(43200, *) Split }; Event #2 := { Appeared not before(0, 43200) Split };\n"
      "CrowdDensityEstimator #1 := { DebounceTime(120) }; CrowdDensityEstimator #2 := { SmoothingTime(120) };\n"
      "AttributeDetector #1 := { 1(1) DebounceTime(43200) };\n"
      "Field #1 := { Point(0, 0) Point(9, 0) Point(9, 9) DebounceTime(255) };\n"
      "Field #2 := { Point(0, 0) Point(9, 0) Point(9, 9) DebounceTime(120) };\n"
      "MotionDetector #1 := { Field #2 }; FlowDetector #1 := { CounterFlow(1024, 45) Field #2 };\n"
      // Numbers in a range are no times, nor are the limits of a counter.
      "SimpleState #2 := ObjectsOnScreen within (0, 100000); Counter #1 := { Event #1 within (0, 100000) };"))
      << rig.errorText();
}

TEST(ScriptErrors, AFaultThatOnlyTheSecondPassMeetsStillFails) {
  test::ScriptRig rig;
  // The first pass reads a(x) while x is still a category of a. The later Attributes block
  // replaces the categories, so x is unknown when the second pass comes to the detector, and that
  // alone must make the compile fail.
  EXPECT_FALSE(rig.compile(
      "Attributes := { a(1) { x(1) } }; AttributeDetector #1 := { a(x) }; Attributes := { a(1) { y(1) } };"));
  EXPECT_EQ(rig.errorText(), undefined("x"));
}

TEST(ScriptErrors, NestingMayBeDeepButNotEndless) {
  // The depth has to be even for the state to come out true, as each pair of negations cancels
  // out.
  const auto nested = [](int depth) { return "SimpleState #1 := " + repeated("!", depth) + "true;"; };
  test::ScriptRig rig;
  // Deep nesting must end in a message at the right line instead of exhausting the stack, for
  // negations and for braces alike.
  EXPECT_FALSE(rig.compile("\n" + nested(20000)));
  EXPECT_EQ(rig.errorText(), fault("number of nesting levels is out of range", 2));
  EXPECT_FALSE(rig.compile("Event #1 := Appeared;\nEvent #2 := " + repeated("{ ", 10000) + "Event #1 };"));
  EXPECT_EQ(rig.errorText(), fault("number of nesting levels is out of range", 2));
  ASSERT_TRUE(rig.compile(nested(9000)));
  // The state has no value to test until a frame has been processed. With 9000 negations it is
  // true again, which shows that the whole depth was evaluated.
  rig.frame(0);
  EXPECT_TRUE(rig.scene().getSimpleState(1));

  // About the longest chain that a compressed configuration can carry.
  ASSERT_TRUE(rig.compile("Counter #1 := { 0" + repeated("+ 1", 21800) + " };"));
  rig.frame(3600);
  EXPECT_EQ(rig.scene().getCounterValue(1), 21800u);
}

}  // namespace
