#!/usr/bin/python3
"""The page as a tutor, in each browser engine: "try it first", on when the
page opens, hides the form until the last step, and the rank walk, the tree
and the evaluation follow the step shown, over the output so far; released,
everything shows at once. The expectations are written here, step by step,
not read from the page's code.
"""
import os

from selenium.webdriver.common.by import By

import page_driver
from page_driver import PageCase, nativesteps


class TutorTest(PageCase):
    tryFirst = True

    def walk(self):
        return [
            item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")
        ]

    def test_try_first_is_on_when_the_page_opens(self):
        self.assertEqual("true", self.element("try-first").get_attribute("aria-pressed"))
        self.assertEqual("", self.text("result"))
        self.assertEqual("true", self.element("result").get_attribute("data-hidden"))

    # At each step: the output so far, its rank walk, the count of values
    # it leaves (the trees that stand over it) and the rows of its
    # evaluation; the form, its verdict and its value at the last step
    # alone. The letters are worth a = 2, b = 3, c = 2.
    FOLLOWED = [
        (
            "a+b*c",
            [
                ("a", ["a 1"], 1, "2"),
                ("a", ["a 1"], 1, "2"),
                ("ab", ["a 1", "b 2"], 2, None),
                ("ab", ["a 1", "b 2"], 2, None),
                ("abc", ["a 1", "b 2", "c 3"], 3, None),
                ("abc*+", ["a 1", "b 2", "c 3", "* 2", "+ 1"], 1, "8"),
            ],
        ),
        (
            "a+b-c",
            [
                ("a", ["a 1"], 1, "2"),
                ("a", ["a 1"], 1, "2"),
                ("ab", ["a 1", "b 2"], 2, None),
                ("ab+", ["a 1", "b 2", "+ 1"], 1, "5"),
                ("ab+c", ["a 1", "b 2", "+ 1", "c 2"], 2, None),
                ("ab+c-", ["a 1", "b 2", "+ 1", "c 2", "- 1"], 1, "3"),
            ],
        ),
    ]

    def test_the_form_follows_the_steps(self):
        for expression, steps in self.FOLLOWED:
            self.typeinto(expression)
            # At the start, nothing is output: no walk, no tree, no rows.
            with self.subTest(expression=expression, step=0):
                self.assertEqual(
                    ("", [], "0", [], "", "true"),
                    (
                        self.text("output-view"),
                        self.walk(),
                        self.element("tree").get_attribute("data-roots"),
                        self.cells("evaluation"),
                        self.text("result"),
                        self.element("result").get_attribute("data-hidden"),
                    ),
                )
            for index, (output, walk, roots, value) in enumerate(steps):
                with self.subTest(expression=expression, step=index + 1):
                    self.element("next").click()
                    last = index == len(steps) - 1
                    self.assertEqual(output, self.text("output-view"))
                    self.assertEqual(walk, self.walk())
                    self.assertEqual(str(roots), self.element("tree").get_attribute("data-roots"))
                    self.assertEqual(
                        roots,
                        len(self.driver.find_elements(By.CSS_SELECTOR, "#tree [data-symbol]"))
                        - sum(1 for symbol in output if not symbol.isalnum()) * 2,
                    )
                    self.assertEqual(len(output), len(self.cells("evaluation")))
                    self.assertEqual(output if last else "", self.text("result"))
                    self.assertEqual(str(not last).lower(), self.element("result").get_attribute("data-hidden"))
                    self.assertEqual(
                        "well formed: the rank ends at 1 and never falls to 0" if last else "", self.text("verdict")
                    )
                    # The output so far has a value where it is one tree;
                    # else no value yet, which is said as no error.
                    self.assertEqual(value, self.element("value").get_attribute("data-value"))
                    if value is None:
                        self.assertIsNone(self.element("value").get_attribute("data-error"))
                        self.assertTrue(
                            self.element("value")
                            .get_attribute("data-pending")
                            .startswith("no value yet: the output so far leaves")
                        )
        # Back a step, the form is hidden again.
        self.element("previous").click()
        self.assertEqual("", self.text("result"))
        self.assertEqual(["a 1", "b 2", "+ 1", "c 2"], self.walk())

    # The hint gives the form without the blanks: not before the last step.
    def test_no_hint_before_the_last_step(self):
        self.typeinto("a + b")
        steps = len(nativesteps(["a + b"])[0]["steps"])
        for step in range(steps):
            with self.subTest(step=step):
                self.assertFalse(self.element("hint").is_displayed())
                self.element("next").click()
        self.assertTrue(self.element("hint").is_displayed())
        self.assertIn("it reads a+b.", self.text("hint"))

    # The output so far is drawn as trees up to 400 symbols, those included.
    def test_an_output_of_400_symbols_is_drawn_whole(self):
        expression = "a" + "+a" * 250
        outputs = [len(step[2]) for step in nativesteps([expression])[0]["steps"]]
        step = outputs.index(400)
        self.assertEqual(401, outputs[step + 1])
        for index, drawn in ((step, 400), (step + 1, 0)):
            with self.subTest(symbols=outputs[index]):
                page_driver.openpage(self.driver, "#e=%s&step=%d&try=1" % (expression.replace("+", "%2B"), index + 1))
                # The tree follows the steps by a frame: it is counted once drawn.
                self.settled()
                self.assertEqual(
                    str(index),
                    self.driver.find_element(By.CSS_SELECTOR, "#steps tr[aria-current=step]").get_attribute(
                        "data-index"
                    ),
                )
                self.assertEqual(drawn, len(self.driver.find_elements(By.CSS_SELECTOR, "#tree [data-symbol]")))

    # An error and the place at fault stay hidden until the step that finds
    # it, which is the last.
    def test_an_error_shows_at_its_step(self):
        self.typeinto("a+b)")
        self.assertEqual("", self.text("result"))
        self.assertIsNone(self.element("result").get_attribute("data-position"))
        self.assertEqual("false", self.element("result").get_attribute("data-error"))
        self.element("last").click()
        self.assertEqual("Invalid Expression; Missing at least one '(' parenthesis.", self.text("result"))
        self.assertEqual("true", self.element("result").get_attribute("data-error"))
        self.assertEqual("3", self.element("result").get_attribute("data-position"))

    # Trying first, neither the position nor the whole table tells how many
    # steps there are, which would tell that an error ends the expression,
    # until the end has been shown.
    def test_trying_first_tells_no_count_until_the_end(self):
        self.typeinto("a b")
        self.assertEqual(
            "Try it first: the form shows at the last step. Nothing is done yet: the stack and the "
            "output are empty. Press Next to take the first symbol, a at character 1.",
            self.text("announce"),
        )
        self.assertFalse(self.element("whole").is_enabled())
        # Pressed all the same, it shows the steps reached alone.
        self.driver.execute_script("document.getElementById('whole').disabled = false")
        self.element("whole").click()
        self.assertEqual("true", self.element("whole").get_attribute("aria-pressed"))
        self.assertEqual(0, len(self.cells("steps")))
        self.element("next").click()
        self.assertTrue(self.text("position").startswith("Step 1, a at character 1:"), self.text("position"))
        self.assertEqual(1, len(self.cells("steps")))
        self.element("next").click()
        self.assertTrue(self.text("position").startswith("Step 2 of 2, blank at character 2:"), self.text("position"))
        # The end reached, the count is told and the whole table shows.
        self.element("previous").click()
        self.assertTrue(self.text("position").startswith("Step 1 of 2, a at character 1:"), self.text("position"))
        self.assertTrue(self.element("whole").is_enabled())
        self.assertEqual(2, len(self.cells("steps")))
        self.element("whole").click()
        self.assertEqual(1, len(self.cells("steps")))
        # A new expression is not yet reached to its end.
        self.typeinto("a+b")
        self.element("next").click()
        self.assertTrue(self.text("position").startswith("Step 1, a at character 1:"), self.text("position"))

    def test_released_everything_shows_at_once(self):
        self.typeinto("a+b*c")
        self.element("try-first").click()
        try:
            self.assertEqual("false", self.element("try-first").get_attribute("aria-pressed"))
            self.assertEqual("abc*+", self.text("result"))
            self.assertEqual(5, len(self.walk()))
            self.assertEqual("1", self.element("tree").get_attribute("data-roots"))
            self.assertEqual("8", self.element("value").get_attribute("data-value"))
            self.assertTrue(self.text("position").startswith("Nothing is done yet"))
            self.element("next").click()
            self.assertTrue(self.text("position").startswith("Step 1 of 6,"))
        finally:
            self.element("try-first").click()
        self.assertEqual("", self.text("result"))
        self.assertEqual(["a 1"], self.walk())


class PracticeTest(PageCase):
    # Every kind of step, in expressions whose kinds are written here.
    KINDS = [
        ("a*b+c", ["output", "push", "output", "pop-push", "output", "end"]),
        ("(a)^b", ["push", "output", "close", "push", "output", "end"]),
        ("a+b)", ["output", "push", "output", "error"]),
    ]

    def setUp(self):
        super().setUp()
        if self.element("practice").get_attribute("aria-pressed") != "true":
            self.element("practice").click()

    # Each kind's choice as the sentence of a wrong answer begins it.
    CHOICES = {
        "output": "it goes to the output",
        "push": "it is pushed, nothing popped",
        "pop-push": "operators are popped, then it is pushed",
        "close": "a ) pops to its ( and drops it",
        "end": "at the end, all that waits is popped",
        "error": "it ends the conversion with an error",
    }

    def choices(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#choices button[data-action]")

    def choose(self, action):
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % action).click()

    # The rank walk, the count of trees, the drawn tree and the value shown.
    def formstate(self):
        return (
            [item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")],
            self.element("tree").get_attribute("data-roots"),
            [
                node.get_attribute("data-symbol")
                for node in self.driver.find_elements(By.CSS_SELECTOR, "#tree [data-symbol]")
            ],
            self.element("value").get_attribute("data-value"),
        )

    # Chooses at each step, as practise does, with "try it first" pressed or
    # not: where it is, the form's views of an asked step are those the step
    # before showed once answered; either way they are the same, the form
    # never shown ahead.
    def practisebothways(self, right):
        for expression, kinds in self.KINDS:
            asked = []
            for tryfirst in (True, False):
                if (self.element("try-first").get_attribute("aria-pressed") == "true") != tryfirst:
                    self.element("try-first").click()
                asked.append(self.practise(expression, kinds, right, tryfirst))
            self.assertEqual(asked[0], asked[1], expression)

    # Chooses at each step, the right kind or a wrong one, and checks the
    # verdict, the step revealed and the score.
    def practise(self, expression, kinds, right, tryfirst=False):
        self.typeinto(expression)
        steps = nativesteps([expression])[0]["steps"]
        before = ([], "0", [], None)
        asked = []
        for index, kind in enumerate(kinds):
            with self.subTest(expression=expression, step=index + 1, right=right):
                if index > 0:
                    self.element("next").click()
                choices = self.element("choices")
                self.assertEqual(str(index + 1), choices.get_attribute("data-step"))
                # Trying first, a step asked tells no count of steps.
                counted = "Step %d, " % (index + 1) if tryfirst else "Step %d of %d," % (index + 1, len(kinds))
                self.assertTrue(self.text("position").startswith(counted), self.text("position"))
                self.assertTrue(self.text("position").endswith("your turn. What happens?"))
                # Asked, the step is not shown yet: its row is missing, and
                # the stack and the output stand as the step before left them.
                self.assertEqual(index, len(self.cells("steps")))
                stack, output = steps[index - 1][1:3] if index > 0 else ("", "")
                self.assertEqual(output, self.text("output-view"))
                self.assertEqual(
                    list(stack),
                    [
                        item.get_attribute("textContent")
                        for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")
                    ],
                )
                # And the walk, the tree and the value as the step before
                # showed them; trying first, the result stays hidden while
                # a step is asked, the last among them.
                asked.append(self.formstate())
                if tryfirst:
                    self.assertEqual(
                        ("", "true"), (self.text("result"), self.element("result").get_attribute("data-hidden"))
                    )
                if tryfirst:
                    self.assertEqual(before, asked[-1])
                self.assertTrue(all(button.is_enabled() for button in self.choices()))
                self.assertEqual([None] * 6, [button.get_attribute("data-chosen") for button in self.choices()])
                if not right:
                    wrong = next(
                        button.get_attribute("data-action")
                        for button in self.choices()
                        if button.get_attribute("data-action") != kind
                    )
                    self.choose(wrong)
                    feedback = self.element("feedback")
                    self.assertEqual(
                        ("hint", "false"), (feedback.get_attribute("data-tier"), feedback.get_attribute("data-correct"))
                    )
                    # A pointer at the comparison, naming neither what
                    # happens nor a choice's words.
                    words = self.text("feedback")
                    self.assertTrue(words.endswith("?"), words)
                    for named in self.CHOICES.values():
                        self.assertNotIn(named, words.lower())
                    for action in ("push", "pop", "output", "drop"):
                        self.assertNotIn(action, words)
                    # Asked still: the choice marked wrong, the others open.
                    self.assertEqual(index, len(self.cells("steps")))
                    self.assertEqual(str(index + 1), self.element("choices").get_attribute("data-step"))
                    self.assertEqual(
                        [
                            ("wrong", False) if button.get_attribute("data-action") == wrong else (None, True)
                            for button in self.choices()
                        ],
                        [(button.get_attribute("data-chosen"), button.is_enabled()) for button in self.choices()],
                    )
                    self.assertEqual("0 of %d right" % (index + 1), self.text("score"))
                self.choose(kind)
                feedback = self.element("feedback")
                self.assertEqual(
                    ("right", "true"), (feedback.get_attribute("data-tier"), feedback.get_attribute("data-correct"))
                )
                self.assertTrue(self.text("feedback").startswith("Right: "), self.text("feedback"))
                self.assertEqual(index + 1, len(self.cells("steps")))
                self.assertFalse(any(button.is_enabled() for button in self.choices()))
                self.assertEqual(
                    "right",
                    self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % kind).get_attribute(
                        "data-chosen"
                    ),
                )
                self.assertIsNone(self.element("choices").get_attribute("data-step"))
                # The second try counts nothing.
                self.assertEqual("%d of %d right" % (index + 1 if right else 0, index + 1), self.text("score"))
                before = self.formstate()
        return asked

    def test_the_choices_are_the_rules_of_the_steps(self):
        self.assertEqual(
            [
                ("output", "It goes to the output"),
                ("push", "It is pushed, nothing popped"),
                ("pop-push", "Operators are popped, then it is pushed"),
                ("close", "A ) pops to its ( and drops it"),
                ("end", "At the end, all that waits is popped"),
                ("error", "It ends the conversion with an error"),
            ],
            [(button.get_attribute("data-action"), button.get_attribute("textContent")) for button in self.choices()],
        )

    def test_the_right_kind_is_right_at_every_step(self):
        self.practisebothways(True)

    def test_a_wrong_kind_is_wrong_at_every_step(self):
        self.practisebothways(False)

    # A wrong second try is given the answer and its reason, in the right
    # choice's words, and the step shows; it counts as the first try did.
    def test_a_second_wrong_try_gets_the_answer(self):
        self.typeinto("a*b+c")
        self.choose("output")
        self.element("next").click()
        self.choose("output")
        self.assertEqual("hint", self.element("feedback").get_attribute("data-tier"))
        self.choose("pop-push")
        feedback = self.element("feedback")
        self.assertEqual(
            ("answer", "false"), (feedback.get_attribute("data-tier"), feedback.get_attribute("data-correct"))
        )
        self.assertEqual(
            "Not quite: it is pushed, nothing popped, because nothing waits on the stack, so * waits there. "
            "Press Next for step 3.",
            self.text("feedback"),
        )
        # Marked as chosen: the two wrong tries, and no more.
        self.assertEqual(
            ["wrong" if name in ("output", "pop-push") else None for name in self.CHOICES],
            [button.get_attribute("data-chosen") for button in self.choices()],
        )
        self.assertFalse(any(button.is_enabled() for button in self.choices()))
        self.assertIsNone(self.element("choices").get_attribute("data-step"))
        self.assertEqual(2, len(self.cells("steps")))
        self.assertEqual("1 of 2 right", self.text("score"))

    # Only the first try counts, and a new expression starts the count anew.
    def test_the_score_counts_first_tries(self):
        self.typeinto("a+b")
        # No step is skipped while one is asked about.
        self.assertEqual([False, False], [self.element(button).is_enabled() for button in ("next", "last")])
        self.driver.execute_script("document.getElementById('next').disabled = false")
        self.element("next").click()
        self.assertEqual("1", self.element("choices").get_attribute("data-step"))
        self.choose("push")
        self.assertEqual("0 of 1 right", self.text("score"))
        self.assertEqual("Is a an operand or an operator? Choose again. 0 of 1 right.", self.text("announce"))
        # Right at the second try: shown, and counted as it was at the first.
        self.choose("output")
        self.assertEqual("0 of 1 right", self.text("score"))
        self.element("next").click()
        self.choose("push")
        self.assertEqual("1 of 2 right", self.text("score"))
        self.assertEqual("Right: nothing waits on the stack, so + waits there. 1 of 2 right.", self.text("announce"))
        # Each step's feedback and marks are its own, back and forth.
        chosen = lambda: [button.get_attribute("data-chosen") for button in self.choices()]
        self.element("previous").click()
        self.assertEqual(
            ("Right: an operand goes straight to the output, in the order it comes. Press Next for step 2.", "true"),
            (self.text("feedback"), self.element("feedback").get_attribute("data-correct")),
        )
        self.assertEqual(["right", "wrong", None, None, None, None], chosen())
        self.element("next").click()
        self.assertTrue(self.text("feedback").startswith("Right: nothing waits"), self.text("feedback"))
        self.assertEqual([None, "right", None, None, None, None], chosen())
        self.element("next").click()
        self.assertEqual(("", None), (self.text("feedback"), self.element("feedback").get_attribute("data-correct")))
        self.assertEqual([None] * 6, chosen())
        self.typeinto("a")
        self.assertEqual(("", ""), (self.text("score"), self.text("feedback")))


class StatesTest(PageCase):
    tryFirst = True

    def look(self, identifier):
        return self.driver.execute_script(
            """
            const element = document.getElementById(arguments[0]);
            const style = getComputedStyle(element);
            return [element.getAttribute('aria-pressed'), element.textContent, style.backgroundColor,
                    style.borderTopColor, getComputedStyle(element, '::before').content];""",
            identifier,
        )

    # Each toggle, pressed, looks other than released and shows a check,
    # its name the same.
    def test_a_pressed_toggle_looks_pressed(self):
        self.typeinto("a+b*c-d")
        # At the end, where the whole table may be asked for.
        self.last()
        self.element("speed").send_keys("1")
        for identifier in ("try-first", "whole", "practice", "play"):
            with self.subTest(toggle=identifier):
                first = self.look(identifier)
                self.element(identifier).click()
                second = self.look(identifier)
                self.element(identifier).click()
                pressed, released = (first, second) if first[0] == "true" else (second, first)
                self.assertEqual(("true", "false"), (pressed[0], released[0]))
                self.assertEqual(pressed[1], released[1])
                self.assertNotEqual(pressed[2:4], released[2:4])
                self.assertIn("\u2713", pressed[4])
                self.assertEqual("none", released[4])
                self.assertEqual(first[0], self.look(identifier)[0])

    def disabled(self, *identifiers):
        return [not self.element(identifier).is_enabled() for identifier in identifiers]

    def test_a_control_that_would_do_nothing_is_disabled(self):
        self.typeinto("a+b")
        # Hidden, the form is not to be copied; shown at the last step, it is.
        self.assertEqual([True], self.disabled("copy-postfix"))
        self.last()
        self.assertEqual([False], self.disabled("copy-postfix"))
        # While a step is asked, neither playing nor the whole table goes past it.
        self.element("practice").click()
        self.assertEqual([True, True], self.disabled("play", "whole"))
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='output']").click()
        # The whole table would show the steps not answered yet.
        self.assertEqual([False, True], self.disabled("play", "whole"))
        self.element("practice").click()
        self.assertEqual([False, False], self.disabled("play", "whole"))
        # The report's moves: none before a report, and each at its end.
        moves = ("report-start", "report-earlier", "report-later", "report-end")
        self.assertEqual([True] * 4, self.disabled(*moves))
        path = os.path.join(self.scratch, "short.txt")
        with open(path, "w") as file:
            file.write("1\na+b\n")
        self.runpage(path)
        self.assertEqual([True] * 4, self.disabled(*moves))
        with open(path, "w") as file:
            file.write("40\n" + "a+b\n" * 40)
        self.runpage(path)
        self.assertEqual([True, True, False, False], self.disabled(*moves))
        self.element("report-end").click()
        page_driver.WebDriverWait(self.driver, page_driver.WAIT_SECONDS).until(
            lambda driver: self.disabled(*moves) == [False, False, True, True]
        )
        self.element("report-start").click()
        page_driver.WebDriverWait(self.driver, page_driver.WAIT_SECONDS).until(
            lambda driver: self.disabled(*moves) == [True, True, False, False]
        )


class FaultsTest(PageCase):
    # Nothing scrolls sideways at 360 pixels, whatever the expression: a
    # run of parentheses wraps as letters do.
    def test_any_expression_wraps_at_a_phone_width(self):
        self.driver.set_window_size(360, 740)
        try:
            for expression in ("(" * 17 + "a" + ")" * 17, "(" * 40 + "a", "a" + "+" * 60 + "b" * 60):
                with self.subTest(expression=expression):
                    self.typeinto(expression)
                    for move in ("first", "next", "last"):
                        self.element(move).click()
                        self.assertLessEqual(self.sideways(), 0, move)
        finally:
            self.driver.set_window_size(1200, 900)

    # Trying first, every letter of an expression has its box, each worth
    # the default until given, even one that an error stops short of: the
    # boxes tell nothing of the error.
    def test_every_letter_of_the_expression_has_its_box(self):
        self.element("try-first").click()
        try:
            self.typeinto("x y")
            self.element("next").click()
            self.assertEqual("x", self.text("output-view"))
            self.assertEqual(
                [("x", "1"), ("y", "1")],
                [
                    (field.get_attribute("data-letter"), field.get_attribute("value"))
                    for field in self.driver.find_elements(By.CSS_SELECTOR, "#values input")
                ],
            )
            self.assertEqual("1", self.element("value").get_attribute("data-value"))
            self.setletter("x", "4")
            self.assertEqual("4", self.element("value").get_attribute("data-value"))
        finally:
            self.element("try-first").click()

    # The tree's labels stay at least 12 pixels high at a phone's width,
    # the page no wider: a wide tree scrolls within its own box.
    def test_the_tree_stays_readable_at_a_phone_width(self):
        self.driver.set_window_size(360, 740)
        try:
            self.typeinto("+".join("abcdefghijklmnopqrst"))
            self.last()
            self.settled()
            heights = self.driver.execute_script(
                "return Array.from(document.querySelectorAll('#tree text'),"
                " (label) => label.getBoundingClientRect().height)"
            )
            self.assertEqual(39, len(heights))
            self.assertGreaterEqual(min(heights), 12)
            self.assertLessEqual(self.sideways(), 0)
        finally:
            self.driver.set_window_size(1200, 900)

    # An empty box has no step to ask about.
    def test_your_turn_asks_nothing_of_an_empty_box(self):
        self.element("practice").click()
        try:
            self.typeinto("")
            self.assertFalse(self.text("position").endswith("your turn. What happens?"), self.text("position"))
            self.assertIsNone(self.element("choices").get_attribute("data-step"))
            self.assertFalse(
                any(choice.is_enabled() for choice in self.driver.find_elements(By.CSS_SELECTOR, "#choices button"))
            )
            self.typeinto("a")
            self.assertEqual("1", self.element("choices").get_attribute("data-step"))
        finally:
            self.element("practice").click()


class GuessTest(PageCase):
    def check(self, guess):
        field = self.element("guess")
        field.clear()
        field.send_keys(guess)
        self.element("check-guess").click()
        verdict = self.element("guess-verdict")
        return verdict.get_attribute("data-correct"), verdict.get_attribute("data-step"), self.text("guess-verdict")

    # Each guess for a+b*c (abc*+, its characters written at steps 1, 3, 5,
    # 6 and 6 of 6): the verdict and the step that it points to.
    def test_a_guess_is_judged_with_the_step_to_look_at(self):
        self.typeinto("a+b*c")
        bottom = (
            "This is the form you get if the stack were emptied from the bottom at the end: the last operator in "
            "goes out first, so a+b*c is abc*+."
        )
        # The guess, the verdict, the step, the place marked in the guess as
        # written and the guess as shown around the mark, and the wrong rule
        # named. No verdict prints the character that the form holds.
        cases = [
            ("abc*+", "true", "6", "Right: the postfix form is abc*+.", None, None, ""),
            ("a b c * +", "true", "6", "Right: the postfix form is abc*+.", None, None, ""),
            (
                "abc+*",
                "false",
                "6",
                "Not quite: your form goes wrong at its 4th character, marked; step 6 " "writes that place.",
                "3",
                "abc[+]*",
                bottom,
            ),
            (
                "a c b*+",
                "false",
                "3",
                "Not quite: your form goes wrong at its 2nd character, marked; step 3 " "writes that place.",
                "2",
                "a [c] b*+",
                "",
            ),
            (
                "+",
                "false",
                "1",
                "Not quite: your form goes wrong at its 1st character, marked; step 1 writes " "that place.",
                "0",
                "[+]",
                "",
            ),
            (
                "\u00e9a",
                "false",
                "1",
                "Not quite: your form goes wrong at its 1st character, marked; step 1 " "writes that place.",
                "0",
                "[\u00e9]a",
                "",
            ),
            (
                "ab ",
                "false",
                "5",
                "Not quite: your form stops short after its 2 characters; step 5 writes the " "next.",
                "2",
                "ab[\u2026] ",
                "",
            ),
            (
                "",
                "false",
                "1",
                "Not quite: no form is written yet; step 1 writes its first character.",
                "0",
                "[\u2026]",
                "",
            ),
            (
                "abc*+d",
                "false",
                "6",
                "Not quite: your form runs on, marked, past the form's 5 characters; the " "last step ends it.",
                "5",
                "abc*+[d]",
                "",
            ),
        ]
        for guess, correct, step, words, at, shown, rule in cases:
            with self.subTest(guess=guess):
                echo = "" if at is None else "Your form: " + shown.replace("[", "").replace("]", "") + ". "
                self.assertEqual(
                    (correct, step, words + " " + echo + (rule + " " if rule else "") + "Show step " + step),
                    self.check(guess),
                )
                self.assertEqual(words + (" " + rule if rule else ""), self.text("announce"))
                marks = self.driver.find_elements(By.CSS_SELECTOR, "#guess-verdict mark")
                self.assertEqual(
                    [] if at is None else [(at, shown[shown.index("[") + 1 : shown.index("]")])],
                    [(mark.get_attribute("data-at"), mark.get_attribute("textContent")) for mark in marks],
                )
        # Once the step it names has been shown, the verdict says what the
        # form holds there; a new expression has shown none.
        self.element("next").click()
        self.element("next").click()
        self.assertNotIn("The form has", self.check("a c b*+")[2])
        self.element("next").click()
        self.assertEqual(
            "Not quite: your form goes wrong at its 2nd character, marked; step 3 writes that place. The "
            "form has b there. Your form: a c b*+. Show step 3",
            self.check("a c b*+")[2],
        )
        self.assertIn("The form has b there.", self.text("announce"))
        self.element("last").click()
        self.element("first").click()
        for guess, holds in (("ab", "The form has c next."), ("abc*+d", "The form ends there."), ("abc*+", None)):
            with self.subTest(guess=guess, shown="all"):
                words = self.check(guess)[2]
                if holds:
                    self.assertIn(holds, words)
                else:
                    self.assertNotIn("The form", words)
        self.typeinto("a+b*c")
        self.assertNotIn("The form has", self.check("abc+*")[2])
        # The verdict's button shows the step.
        self.check("ab")
        self.element("guess-step").click()
        self.assertTrue(self.text("position").startswith("Step 5 of 6, c at character 5:"), self.text("position"))

    def test_an_expression_with_an_error_has_no_form_to_guess(self):
        self.typeinto("a+b)")
        self.assertEqual(
            (
                "false",
                "4",
                "The expression has no postfix form: Invalid Expression; Missing at least one "
                "'(' parenthesis. Show step 4",
            ),
            self.check("ab+"),
        )
        # A new expression clears the verdict.
        self.typeinto("a")
        self.assertEqual("", self.text("guess-verdict"))
        self.assertEqual(
            [None, None], [self.element("guess-verdict").get_attribute(name) for name in ("data-correct", "data-step")]
        )


if __name__ == "__main__":
    page_driver.main()
