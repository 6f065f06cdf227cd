// Reading scripts: the arguments of each command are taken, or refused with the line's number, before anything runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace {

using State = StateModel::State;

// The one command a one-line script reads to, failing the test when the line is refused.
ScriptCommand ReadOne(const std::string& line) {
  std::vector<std::string> errors;
  std::vector<ScriptCommand> commands = ReadScript(line, errors);
  EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(commands.size(), 1u) << line;
  // The checks above do not stop the function, so a refused line still gets here. The default
  // command lets the caller go on instead of reading the front of an empty list.
  return commands.empty() ? ScriptCommand{} : commands.front();
}

TEST(ScriptRead, PathsAndTextsAreTheRestOfTheLineAndALastNumberIsTheLongestWait) {
  struct Case {
    std::string line;
    std::string text;
    // Stays 0 for commands without a wait, so those cases also check that no time limit is filled
    // in for them.
    float seconds = 0;
  };
  // Only a last word that is a number becomes the wait: "StageIcon (1) 5" gives 5 s, while "(1)"
  // and the 1 in "Stage 1 Icon" stay in the path and leave the default of 10 s. Spaces around the
  // text are dropped, those inside it are kept.
  const Case cases[] = {
      {"click Scroll View/StageIcon (1)", "Scroll View/StageIcon (1)"},
      {"expect-active   Scroll View/StageIcon (1)  ", "Scroll View/StageIcon (1)"},
      {"expect-inactive StageIcon (1)", "StageIcon (1)"},
      {"wait-until-active Scroll View/StageIcon (1) 5", "Scroll View/StageIcon (1)", 5},
      {"wait-until-active StageIcon (1)", "StageIcon (1)", 10},
      {"wait-until-active StageIcon 0.5", "StageIcon", 0.5f},
      {"wait-until-active Stage 1 Icon", "Stage 1 Icon", 10},
      {"expect-no-log  two  words ", "two  words"},
  };
  for (const Case& c : cases) {
    const ScriptCommand command = ReadOne(c.line);
    EXPECT_EQ(command.text, c.text) << c.line;
    // Exact comparison works because 0, 0.5, 5 and 10 have exact float values. A limit such as 0.1
    // would need the same float literal on both sides.
    EXPECT_EQ(command.seconds, c.seconds) << c.line;
  }
}

TEST(ScriptRead, ChecksTakeTheirCountsScreensFieldsAndJson) {
  const ScriptCommand screen = ReadOne("expect-screen StageSelect");
  EXPECT_EQ(screen.screen, State::StageSelect);

  const ScriptCommand waitScreen = ReadOne("wait-until-screen Game 2.5");
  EXPECT_EQ(waitScreen.screen, State::Game);
  EXPECT_EQ(waitScreen.seconds, 2.5f);
  EXPECT_EQ(ReadOne("wait-until-screen Title").seconds, 10);

  // The key ends at the first space and the rest of the line is the JSON, which may hold spaces
  // itself.
  const ScriptCommand save = ReadOne("expect-save playableStageList [0, 1]");
  EXPECT_EQ(save.text, "playableStageList");
  // Writing the value out again removes the spacing of the input, so "[0, 1]" is compared as
  // "[0,1]".
  EXPECT_EQ(JsonWrite(save.value), "[0,1]");
  EXPECT_EQ(JsonWrite(ReadOne("expect-save version \"1.0 beta\"").value), "\"1.0 beta\"");

  const ScriptCommand labelled = ReadOne("expect-events 2 Stage Play IF_1");
  EXPECT_EQ(labelled.count, 2);
  EXPECT_EQ(labelled.category, "Stage");
  EXPECT_EQ(labelled.action, "Play");
  EXPECT_EQ(labelled.label, std::optional<std::string>("IF_1"));
  // A missing label is no value rather than an empty text, so a check without one can count events
  // whatever their label.
  EXPECT_EQ(ReadOne("expect-events 0 App Launch").label, std::nullopt);

  const ScriptCommand logCount = ReadOne("expect-log-count 3 [Notice]  Enter Complete ");
  EXPECT_EQ(logCount.count, 3);
  // The double space inside the text survives and the one at the end is cut, the same rule as for
  // the other commands that take text.
  EXPECT_EQ(logCount.text, "[Notice]  Enter Complete");
  // Reads to a count of 0, so it can be checked like expect-log-count with 0. That fits the "not
  // 0" in its failure message when played.
  EXPECT_EQ(ReadOne("expect-no-log x").count, 0);
}

TEST(ScriptRead, BadArgumentsAreRefusedWithTheLineNumber) {
  struct Case {
    std::string line;
    // Looked for anywhere in the message, so a case can give just the part that matters to it.
    std::string reason;
  };
  // Names of screens must match in case, a count must be whole and not negative, and a lone number
  // after wait-until-active is not taken as a path. "inf" and "1e9" are refused too, although both
  // can be read as numbers.
  const Case cases[] = {
      {"expect-screen", "takes the name of a screen"},
      {"expect-screen Title Game", "takes the name of a screen"},
      {"expect-screen Titel", "\"Titel\" is not a screen (None, Notice, Title, StageSelect, Game, Intro, Ending)"},
      {"expect-screen title", "\"title\" is not a screen"},
      {"expect-active", "takes the scene path of an object"},
      {"expect-inactive", "takes the scene path of an object"},
      {"expect-save", "takes KEY JSON"},
      {"expect-save version", "takes KEY JSON"},
      {"expect-save playableStageList [0,1", "\"[0,1\" is not JSON"},
      {"expect-save version 1.0.1", "is not JSON"},
      {"expect-events 1 App", "takes N CATEGORY ACTION [LABEL]"},
      {"expect-events 1 App Launch Home More", "takes N CATEGORY ACTION [LABEL]"},
      {"expect-events one App Launch", "\"one\" is not a count"},
      {"expect-events -1 App Launch", "\"-1\" is not a count"},
      {"expect-log-count 2", "takes N TEXT"},
      {"expect-log-count 1.5 text", "\"1.5\" is not a count"},
      {"expect-no-log", "takes the text to look for"},
      {"wait-until-screen", "takes NAME [MAX_SECONDS]"},
      {"wait-until-screen Title 1 2", "takes NAME [MAX_SECONDS]"},
      {"wait-until-screen Nowhere", "\"Nowhere\" is not a screen"},
      {"wait-until-screen Title soon", "\"soon\" must be a number of seconds"},
      {"wait-until-screen Title -1", "\"-1\" must be a number of seconds"},
      {"wait-until-screen Title 1e9", "\"1e9\" must be a number of seconds"},
      {"wait-until-active", "takes PATH [MAX_SECONDS]"},
      {"wait-until-active 5", "takes PATH [MAX_SECONDS]"},
      {"wait-until-active Views/2D/UI/Title inf", "\"inf\" must be a number of seconds"},
      {"wait-until-active Views/2D/UI/Title -2", "\"-2\" must be a number of seconds"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const std::vector<ScriptCommand> commands = ReadScript("wait 1\n\n" + c.line + "\n", errors);
    // The one command is the wait; the refused line must add none.
    EXPECT_EQ(commands.size(), 1u) << c.line;
    // Must stop the test on failure, because the next lines read the first error.
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors.front().rfind("line 3: ", 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
  }
}

TEST(ScriptRead, AnUnknownCommandIsAnsweredWithEveryCommand) {
  std::vector<std::string> errors;
  ReadScript("jump 3\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("line 1: unknown command \"jump\""), std::string::npos) << errors.front();
  const std::string& message = errors.front();
  // The list starts at the first bracket of the message, as the unknown word "jump" has none.
  const size_t open = message.find('(');
  // Without this stop, substr would throw when no bracket was found.
  ASSERT_NE(open, std::string::npos) << message;
  // Compared to the end of the message, so the order counts and a new command has to be added here
  // as well.
  EXPECT_EQ(message.substr(open),
            "(wait, tap, click, swipe, key, table, app, screenshot, expect-log, expect-log-count, expect-no-log, "
            "expect-screen, expect-active, expect-inactive, expect-save, expect-events, wait-until-screen, "
            "wait-until-active)");
}

TEST(ScriptRead, InvisibleCharactersAreNamedAndALeadingByteOrderMarkIsSkipped) {
  std::vector<std::string> errors;
  // The literals are split after some hex escapes because an escape takes in every hex digit that
  // follows: "\xA01" would be read as one number.
  const std::vector<ScriptCommand> commands =
      ReadScript("\xEF\xBB\xBFwait 1\r\n"
                 "wait\xC2\xA0" "1\n"
                 "\xEF\xBB\xBFwait 1\n"
                 "tap 1\x01 2\n"
                 "expect-log caf\xE9\n"
                 "# a comment may hold \xC2\xA0 anything\n"
                 "expect-log tab\tand caf\xC3\xA9\n",
                 errors);
  // Two of the seven lines are good, the first and the last. Four are refused and the comment
  // gives neither a command nor an error.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 1);
  // A tab and a letter of two bytes are ordinary text, unlike the control character and the lone
  // byte 0xE9 in the lines above.
  EXPECT_EQ(commands[1].text, "tab\tand caf\xC3\xA9");
  const std::vector<std::string> expected = {
      "line 2: U+00A0 (a no-break space) at column 5 in \"wait\xC2\xA0" "1\"",
      "line 3: U+FEFF (a byte-order mark) at column 1 in \"\xEF\xBB\xBFwait 1\"",
      "line 4: U+0001 (a control character) at column 6 in \"tap 1\x01 2\"",
      "line 5: the byte 0xE9 (not UTF-8) at column 15 in \"expect-log caf\xE9\"",
  };
  // Comparing the whole list also checks the order and that no line is reported twice.
  EXPECT_EQ(errors, expected);
}

TEST(ScriptRead, MessagesQuoteAtMostTwoHundredCharactersOfTheLine) {
  const std::string word(5000, 'x');
  // The long word stands in a different place each time, so that each kind of message has to
  // shorten what it quotes.
  for (const std::string& line : {word, "wait " + word, "expect-screen " + word, "expect-events " + word + " a b",
                                  "expect-save key [" + word, "table " + word, "wait\x01" + word}) {
    std::vector<std::string> errors;
    ReadScript(line, errors);
    ASSERT_EQ(errors.size(), 1u) << line.substr(0, 40);
    // Leaves room for about 200 quoted characters and the message's own words, such as the list of
    // all commands.
    EXPECT_LT(errors.front().size(), 600u) << errors.front().substr(0, 300);
    // Asks for 190 and not 200 because the quote may begin with other characters, such as the five
    // of "wait\x01".
    EXPECT_NE(errors.front().find(std::string(190, 'x') + "...\""), std::string::npos) << errors.front().substr(0, 300);
  }
}

}  // namespace
