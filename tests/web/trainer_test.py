#!/usr/bin/python3
"""The page as a trainer: the whole step asked in Your turn, the exercises
it makes and their links, where the student stands (kept in the browser,
cleared, and the page without storage), the wrong rule named behind a wrong
guess or choice, and a teacher's set with its copied results. The
expectations are written here, not read from the page's code.
"""
import re

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_driver
from page_driver import PageCase, WAIT_SECONDS, nativesteps, openpage, releasetryfirst

LEFT_POWER = "This is the form you get if ^ grouped from the left: a^b^c means a^(b^c), so a ^ never pops a ^."


class TrainerCase(PageCase):
    def setUp(self):
        super().setUp()
        self.element("standing-clear").click()

    def practise(self, on=True, level="kind"):
        if (self.element("practice").get_attribute("aria-pressed") == "true") != on:
            self.element("practice").click()
        if on:
            Select(self.element("practice-level")).select_by_value(level)

    def choose(self, action):
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % action).click()

    def marks(self):
        return [
            (mark.get_attribute("data-index"), mark.get_attribute("textContent"), mark.get_attribute("aria-pressed"))
            for mark in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view button[data-index]")
        ]

    def mark(self, index):
        self.driver.find_element(By.CSS_SELECTOR, "#stack-view button[data-index='%d']" % index).click()

    def standing(self):
        return [
            (row.get_attribute("data-kind"), row.get_attribute("data-asked"), row.get_attribute("data-right"))
            for row in self.driver.find_elements(By.CSS_SELECTOR, "#standing tr[data-kind]")
        ]

    # The address once it holds `part`, as it does once the steps pause.
    def hash(self, part):
        return WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: part in driver.execute_script("return location.hash")
            and driver.execute_script("return location.hash")
        )


class WholeStepTest(TrainerCase):
    # a+b*c-d: at -, * and + leave the stack; at the end, -.
    KINDS = ["output", "push", "output", "push", "output", "pop-push", "output", "end"]
    AT_MINUS = (
        "because * binds tighter than -, so * goes first; - and + bind alike and group from the left, so + "
        "goes first; nothing waits on the stack, so - waits there."
    )

    def walk(self, marking):
        """Answers every step of a+b*c-d with its right kind; at the steps
        that pop, marks the stack's places that `marking` gives for the step,
        a list of them for each try, until the step shows."""
        self.typeinto("a+b*c-d")
        for index, kind in enumerate(self.KINDS):
            if index > 0:
                self.element("next").click()
            self.choose(kind)
            if kind in ("pop-push", "end"):
                for tried, places in enumerate(marking(index)):
                    # The kind is right; the step waits for what is marked,
                    # after a wrong try with a pointer.
                    self.assertEqual("hint" if tried else "right", self.element("feedback").get_attribute("data-tier"))
                    self.assertTrue(self.element("pops-done").is_displayed())
                    self.assertTrue(self.text("position").endswith("your turn. What happens?"), self.text("position"))
                    self.assertFalse(
                        any(
                            choice.is_enabled()
                            for choice in self.driver.find_elements(By.CSS_SELECTOR, "#choices button")
                        )
                    )
                    for place in places:
                        self.mark(place)
                    self.element("pops-done").click()
                self.assertFalse(self.element("pops-done").is_displayed())
            # Answered, the step shows.
            self.assertTrue(self.text("position").startswith("Step %d of 8," % (index + 1)), self.text("position"))
            self.assertFalse(self.text("position").endswith("your turn. What happens?"), self.text("position"))
        return self.text("score")

    def test_the_operators_that_leave_are_marked_and_judged(self):
        self.practise(level="whole")
        self.typeinto("a+b*c-d")
        for kind in self.KINDS[:5]:
            self.choose(kind)
            self.element("next").click()
        self.assertFalse(self.element("pops-label").is_displayed())
        self.choose("pop-push")
        self.assertEqual("Right: Pop, then push. What leaves the stack?", self.text("feedback"))
        self.assertTrue(self.element("pops-label").is_displayed())
        # Each item of the stack before the step is a button, 0 the bottom.
        self.assertEqual([("0", "+", "false"), ("1", "*", "false")], self.marks())
        self.mark(1)
        self.assertEqual([("0", "+", "false"), ("1", "*", "true")], self.marks())
        self.mark(1)
        self.mark(0)
        self.mark(1)
        self.element("pops-done").click()
        self.assertEqual(
            "Right: * and + leave the stack, in that order, " + self.AT_MINUS + " Press Next for step 7.",
            self.text("feedback"),
        )
        self.assertEqual("6 of 6 right", self.text("score"))
        # Shown, the step's stack is a figure again.
        self.assertEqual([], self.marks())
        self.assertEqual(
            ["-"],
            [
                item.get_attribute("textContent")
                for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")
            ],
        )
        self.assertFalse(self.element("pops-label").is_displayed())
        # A ( is an item of the stack too, placed from the bottom; at a close
        # it leaves the stack, dropped: here, with nothing above it.
        self.typeinto("()")
        self.choose("push")
        self.element("next").click()
        self.choose("close")
        self.assertEqual([("0", "(", "false")], self.marks())
        self.mark(0)
        self.element("pops-done").click()
        self.assertTrue(
            self.text("feedback").startswith("Right: the ( leaves the stack, dropped, because"), self.text("feedback")
        )
        # At ) in (a+b)*c, the + and its ( both leave: marking both is right.
        self.typeinto("(a+b)*c")
        for kind in ("push", "output", "push", "output"):
            self.choose(kind)
            self.element("next").click()
        self.choose("close")
        self.mark(0)
        self.mark(1)
        self.element("pops-done").click()
        self.assertEqual("right", self.element("feedback").get_attribute("data-tier"))
        self.assertEqual("5 of 5 right", self.text("score"))

    def test_the_whole_step_counts_when_kind_and_marks_are_right_at_once(self):
        self.practise(level="whole")
        everything = {5: [[0, 1]], 7: [[0]]}
        self.assertEqual("8 of 8 right", self.walk(lambda index: everything[index]))
        # One operator of two at -, then both; none at the end, twice.
        self.assertEqual("6 of 8 right", self.walk(lambda index: {5: [[1], [0, 1]], 7: [[], []]}[index]))
        self.assertEqual(
            "Not quite: - leaves the stack, because at the end every operator still waiting goes to the "
            "output, top first. That was the last step: how it went is below.",
            self.text("feedback"),
        )
        self.assertEqual(
            ("answer", "false"),
            (
                self.element("feedback").get_attribute("data-tier"),
                self.element("feedback").get_attribute("data-correct"),
            ),
        )

    def test_a_wrong_mark_is_pointed_at_the_comparison_first(self):
        self.practise(level="whole")
        self.typeinto("a+b*c-d")
        for kind in self.KINDS[:5]:
            self.choose(kind)
            self.element("next").click()
        self.choose("pop-push")
        self.mark(1)
        self.element("pops-done").click()
        self.assertEqual(
            ("hint", "false"),
            (
                self.element("feedback").get_attribute("data-tier"),
                self.element("feedback").get_attribute("data-correct"),
            ),
        )
        self.assertEqual(
            "From the top of the stack down, compare each waiting operator with the - at hand: which go before it, "
            "until a ( or one that binds less tightly stops them?",
            self.text("feedback"),
        )
        # Asked again, with the stack to mark afresh.
        self.assertEqual([("0", "+", "false"), ("1", "*", "false")], self.marks())
        self.assertTrue(self.text("position").endswith("your turn. What happens?"))

    def test_a_wrong_kind_is_chosen_again_and_the_kind_alone_asks_no_operators(self):
        self.practise(level="whole")
        self.typeinto("a+b*c-d")
        for kind in self.KINDS[:5]:
            self.choose(kind)
            self.element("next").click()
        # Pushed over *, as if + - bound tighter than * /: a pointer at the
        # comparison, and no rule named yet.
        self.choose("push")
        self.assertTrue(self.text("position").endswith("your turn. What happens?"), self.text("position"))
        self.assertFalse(self.element("pops-done").is_displayed())
        self.assertIsNone(self.element("feedback").get_attribute("data-misconception"))
        self.assertEqual("Compare the - at hand with the * on top: which binds tighter?", self.text("feedback"))
        # Chosen again, the kind asks what leaves; the step counted wrong at
        # its first try, whatever is marked.
        self.choose("pop-push")
        self.assertTrue(self.element("pops-done").is_displayed())
        self.mark(0)
        self.mark(1)
        self.element("pops-done").click()
        self.assertEqual("5 of 6 right", self.text("score"))
        self.practise(level="kind")
        self.typeinto("a+b*c-d")
        for kind in self.KINDS[:5]:
            self.choose(kind)
            self.element("next").click()
        self.choose("pop-push")
        self.assertFalse(self.element("pops-done").is_displayed())
        self.assertEqual(
            "Right: " + self.AT_MINUS[len("because ") :] + " Press Next for step 7.", self.text("feedback")
        )

    # The answer, after two wrong tries, names the wrong rule that would
    # have chosen so.
    def test_a_wrong_choice_names_the_rule_that_makes_it(self):
        self.practise()
        cases = [
            ("a^b^c", ["output", "push", "output"], "pop-push", "left-power", LEFT_POWER),
            (
                "a-b-c",
                ["output", "push", "output"],
                "push",
                "no-equal-pop",
                "This is the form you get if an operator popped only",
            ),
            (
                "a*(b+c)",
                ["output", "push", "push", "output"],
                "pop-push",
                "no-parentheses",
                "This is the form you get if the parentheses were",
            ),
            (
                "a*((b+c))",
                ["output", "push", "push", "push", "output"],
                "pop-push",
                "no-parentheses",
                "This is the form you get if the parentheses were",
            ),
            ("a+b*c", ["output", "push", "output"], "output", None, None),
        ]
        for expression, before, choice, rule, words in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                for kind in before:
                    self.choose(kind)
                    self.element("next").click()
                self.choose(choice)
                feedback = self.element("feedback")
                self.assertIsNone(feedback.get_attribute("data-misconception"))
                self.choose("close")
                self.assertEqual("answer", feedback.get_attribute("data-tier"))
                self.assertEqual(rule, feedback.get_attribute("data-misconception"))
                if words:
                    self.assertIn(words, self.text("feedback"))
                    self.assertTrue(feedback.find_elements(By.TAG_NAME, "code"))


class MisconceptionTest(TrainerCase):
    # A guess made by each wrong rule, and two made by none.
    GUESSES = [
        ("a^b^c", "ab^c^", "left-power", LEFT_POWER),
        ("a+b*c", "ab+c*", "one-level", "This is the form you get if every operator bound alike"),
        ("a*b+c", "abc+*", "levels-swapped", "This is the form you get if + and - bound tighter than * and /"),
        ("(a+b)*c", "abc*+", "no-parentheses", "This is the form you get if the parentheses were left out"),
        ("a-b-c", "a b c - -", "no-equal-pop", "This is the form you get if an operator popped only those"),
        (
            "a-b^c",
            "abc-^",
            "end-bottom-first",
            "This is the form you get if the stack were emptied from the " "bottom at the end",
        ),
        ("a+b*c", "acb*+", None, None),
        ("a+b*c", "abc*+", None, None),
    ]

    def test_each_wrong_rule_is_named_for_its_guess(self):
        for expression, guess, rule, words in self.GUESSES:
            with self.subTest(expression=expression, guess=guess):
                self.typeinto(expression)
                field = self.element("guess")
                field.clear()
                field.send_keys(guess)
                self.element("check-guess").click()
                verdict = self.element("guess-verdict")
                self.assertEqual(rule, verdict.get_attribute("data-misconception"))
                if words:
                    self.assertIn(words, self.text("guess-verdict"))
                    self.assertIn(words, self.text("announce"))
                else:
                    self.assertNotIn("This is the form you get", self.text("guess-verdict"))


class ExerciseTest(TrainerCase):
    # What each level's expressions hold, as the page's levels promise; at
    # level 5, one fault, its kind in turn by the seed: a symbol that is not
    # read, a blank inside, a ) without its (, a ( never closed, operators
    # and operands out of turn.
    @staticmethod
    def features(level, text, seed):
        letters = re.sub(r"[^a-z]", "", text)
        depth = deepest = 0
        for character in text:
            depth += {"(": 1, ")": -1}.get(character, 0)
            deepest = max(deepest, depth)
        if level == 1:
            return re.fullmatch(r"[a-z]([-+*/][a-z]){2,4}", text) is not None
        if level == 2:
            return "(" in text and re.fullmatch(r"[a-z()+\-*/]+", text) is not None
        if level == 3:
            return re.search(r"\^[a-z]\^", text) is not None
        if level == 4:
            return 9 <= len(letters) <= 15 and all(symbol in text for symbol in "+-*/^") and deepest >= 2
        unread = re.sub(r"[a-z()+\-*/^ ]", "", text)
        opened, closed = text.count("("), text.count(")")
        return [
            len(unread) == 1 and " " not in text and opened == closed,
            text.count(" ") == 1 and unread == "" and opened == closed,
            unread == "" and " " not in text and closed == opened + 1,
            unread == "" and " " not in text and opened == closed + 1,
            unread == "" and " " not in text and opened == closed,
        ][seed % 5]

    def test_a_new_exercise_for_each_level_opens_again_from_its_link(self):
        for level in range(1, 6):
            with self.subTest(level=level):
                Select(self.element("level")).select_by_value(str(level))
                releasetryfirst(self.driver)
                self.practise()
                self.typeinto("a+b")
                self.choose("output")
                self.assertEqual("1 of 1 right", self.text("score"))
                self.element("new-exercise").click()
                self.settled()
                text = self.element("expression").get_attribute("value")
                link = self.hash("&level=%d&seed=" % level)
                self.assertRegex(link, r"&level=%d&seed=\d+&" % level)
                seed = int(re.search(r"&seed=(\d+)", link).group(1))
                self.assertTrue(self.features(level, text, seed), (text, seed))
                native = nativesteps([text])[0]
                well = not native["error"] and not native["result"].endswith("NOT WELL-FORMED")
                self.assertEqual(level < 5, well, (text, native["result"]))
                # It starts with Try it first and its score at zero.
                self.assertEqual("true", self.element("try-first").get_attribute("aria-pressed"))
                self.assertEqual(("", ""), (self.text("score"), self.text("feedback")))
                openpage(self.driver, link)
                self.assertEqual(text, self.element("expression").get_attribute("value"))
                self.assertEqual(str(level), Select(self.element("level")).first_selected_option.get_attribute("value"))
                # Edited, the box holds the text typed, and its link says so.
                self.typeinto("a+b")
                self.assertNotIn("&level=", self.hash("#e=a%2Bb&"))

    def test_the_faults_of_level_five_go_in_turn(self):
        Select(self.element("level")).select_by_value("5")
        seeds = []
        for _ in range(3):
            self.element("new-exercise").click()
            self.driver.execute_script("history.replaceState(null, '', '#')")
            seeds.append(int(re.search(r"&seed=(\d+)", self.hash("&seed=")).group(1)))
        self.assertEqual([(seeds[0] + turn) % 5 for turn in range(3)], [seed % 5 for seed in seeds])

    def test_a_link_opens_the_exercise_it_names(self):
        # As the engine makes it on every platform: level 3, seed 1.
        openpage(self.driver, "#level=3&seed=1")
        self.assertEqual("a^b^c/d", self.element("expression").get_attribute("value"))
        for fragment, words in [
            ("#e=x&level=6&seed=1", "The link names level 6 and seed 1, which make no exercise"),
            ("#e=x&level=2&seed=4294967296", "The link names level 2 and seed 4294967296, which make no exercise"),
            ("#e=x&seed=1", "The link gives a seed but no level, and an exercise needs both"),
            ("#set=a,b&exercise=0", "The link names exercise 0, but the exercises are counted 1, 2, 3 and on"),
            ("#set=a,b&exercise=x", "The link names exercise x, but the exercises are counted 1, 2, 3 and on"),
        ]:
            with self.subTest(fragment=fragment):
                openpage(self.driver, fragment)
                self.assertEqual(
                    "%s. Type an expression above." % words,
                    self.text("result-note"),
                )
        openpage(self.driver)
        releasetryfirst(self.driver)


class StandingTest(TrainerCase):
    # Answers each step with its choice, then, where that was wrong, with
    # the right kind.
    def answer(self, expression, choices, kinds):
        self.typeinto(expression)
        for index, (choice, kind) in enumerate(zip(choices, kinds)):
            if index > 0:
                self.element("next").click()
            self.choose(choice)
            if choice != kind:
                self.choose(kind)

    def test_the_standing_is_kept_weakest_first_and_cleared(self):
        self.practise()
        # a*b+c: output right, push wrong, output right, pop-push right.
        self.answer("a*b+c", ["output", "output", "output", "pop-push"], ["output", "push", "output", "pop-push"])
        expected = [
            ("push", "1", "0"),
            ("output", "2", "2"),
            ("pop-push", "1", "1"),
            ("close", "0", "0"),
            ("end", "0", "0"),
            ("error", "0", "0"),
            ("fault", "0", "0"),
        ]
        self.assertEqual(expected, self.standing())
        openpage(self.driver)
        if self.text("standing-note"):
            self.skipTest(
                "this engine keeps no storage for a file:// page (%s); a browser that keeps it runs it"
                % self.text("standing-note")
            )
        self.assertEqual(expected, self.standing())
        self.element("standing-clear").click()
        cleared = [(kind, "0", "0") for kind in ("output", "push", "pop-push", "close", "end", "error", "fault")]
        self.assertEqual(cleared, self.standing())
        self.assertEqual("Where you stand is forgotten.", self.text("announce"))
        openpage(self.driver)
        self.assertEqual(cleared, self.standing())

    # What is kept and is no tally is left out, and text that is no
    # standing at all starts it from nothing.
    def test_a_standing_kept_wrongly_is_read_for_what_it_holds(self):
        self.driver.execute_script(
            """localStorage.setItem('postfix-generator-standing', JSON.stringify(
            {push: {asked: 1, right: 2}, output: {asked: 3, right: 1}, end: 'x', close: {asked: -1, right: -1},
             error: {asked: 2.5, right: 0}}))"""
        )
        openpage(self.driver)
        self.assertEqual(
            [
                ("output", "3", "1"),
                ("push", "0", "0"),
                ("pop-push", "0", "0"),
                ("close", "0", "0"),
                ("end", "0", "0"),
                ("error", "0", "0"),
                ("fault", "0", "0"),
            ],
            self.standing(),
        )
        self.driver.execute_script("localStorage.setItem('postfix-generator-standing', '{')")
        openpage(self.driver)
        self.assertEqual(("output", "0", "0"), self.standing()[0])
        self.assertEqual("", self.text("standing-note"))
        releasetryfirst(self.driver)

    def test_the_page_works_on_where_storage_is_refused(self):
        self.driver.execute_script(
            """
            for (const name of ['getItem', 'setItem', 'removeItem'])
              Storage.prototype[name] = () => { throw new DOMException('refused', 'SecurityError'); };"""
        )
        self.practise()
        self.answer("a+b", ["output", "pop-push"], ["output", "push"])
        self.assertEqual([("push", "1", "0"), ("output", "1", "1")], self.standing()[:2])
        self.assertEqual(
            "This browser keeps nothing for the page here, so where you stand lasts only while the page " "is open.",
            self.text("standing-note"),
        )
        self.element("standing-clear").click()
        self.assertEqual(("output", "0", "0"), self.standing()[0])
        openpage(self.driver)

    # The new exercise is, of the few from the seed after the last one, one
    # where the weakest kind comes most often, the first of those that tie.
    # The seeds that a new exercise chooses from are the page's random
    # number and the three after it, and each next exercise starts past the
    # last: the random number is given here, one whose four choices, and
    # the four after the one chosen, each have a single one with the most
    # pushes and not the first, so that a page that leans on nothing, on
    # another kind or on the first of equals, chooses otherwise.
    FIRST_SEED = 1009

    def test_a_new_exercise_leans_on_the_weakest_kind(self):
        self.practise()
        self.answer("(a)", ["output"], ["push"])
        self.assertEqual("push", self.standing()[0][0])
        Select(self.element("level")).select_by_value("2")
        self.driver.execute_script(
            "crypto.getRandomValues = (numbers) => { numbers.fill(arguments[0]); return numbers; }", self.FIRST_SEED
        )
        seeds = []
        for _ in range(2):
            self.driver.execute_script("history.replaceState(null, '', '#')")
            self.element("new-exercise").click()
            seeds.append(int(re.search(r"&seed=(\d+)", self.hash("&seed=")).group(1)))

        def pushes(seed):
            openpage(self.driver, "#level=2&seed=%d" % seed)
            steps = nativesteps([self.element("expression").get_attribute("value")])[0]["steps"]
            return sum(1 for step in steps if step[3].startswith("push"))

        for first, chosen in ((self.FIRST_SEED, seeds[0]), (seeds[0] + 1, seeds[1])):
            counts = [pushes(seed) for seed in range(first, first + 4)]
            most = max(counts)
            self.assertEqual((1, True), (counts.count(most), counts.index(most) > 0), (first, counts))
            self.assertEqual(first + counts.index(most), chosen, (first, counts))
        openpage(self.driver)
        releasetryfirst(self.driver)


class SetTest(TrainerCase):
    SET = "#set=a%2Bb,a*(b%2Bc),a%5Eb%5Ec&exercise=1"

    # A comma inside an expression is written %2C, as the link writes it:
    # the expression stays one exercise.
    def test_an_expression_with_a_comma_is_one_exercise(self):
        openpage(self.driver, "#set=a%2Cb,c&exercise=1")
        self.assertEqual(
            ("Exercise 1 of 2", "a,b"), (self.text("set-position"), self.element("expression").get_attribute("value"))
        )
        self.assertTrue(self.hash("&exercise=1&").startswith("#set=a%2Cb,c&exercise=1&"))
        self.element("set-next").click()
        self.assertEqual(
            ("Exercise 2 of 2", "c"), (self.text("set-position"), self.element("expression").get_attribute("value"))
        )

    def test_a_teachers_set_is_taken_in_turn_and_its_results_copied(self):
        openpage(self.driver, self.SET)
        self.assertEqual("Exercise 1 of 3", self.text("set-position"))
        self.assertEqual("a+b", self.element("expression").get_attribute("value"))
        self.assertEqual(
            (False, True), (self.element("set-previous").is_enabled(), self.element("set-next").is_enabled())
        )
        self.assertEqual("true", self.element("try-first").get_attribute("aria-pressed"))
        self.practise()
        for index, choice in enumerate(["output", "push", "output", "end"]):
            if index > 0:
                self.element("next").click()
            self.choose(choice)
        self.element("guess").send_keys("ab+")
        self.element("check-guess").click()
        self.element("set-next").click()
        self.assertEqual("Exercise 2 of 3", self.text("set-position"))
        self.assertEqual("a*(b+c)", self.element("expression").get_attribute("value"))
        self.assertEqual("", self.text("score"))
        self.assertTrue(self.hash("&exercise=2&").startswith("#set=a%2Bb,a*(b%2Bc),a%5Eb%5Ec&exercise=2&"))
        self.choose("output")
        self.element("next").click()
        self.choose("output")
        self.element("guess").clear()
        self.element("guess").send_keys("ab*c+")
        self.element("check-guess").click()
        self.element("set-next").click()
        self.assertEqual("Exercise 3 of 3", self.text("set-position"))
        self.assertEqual(
            (True, False), (self.element("set-previous").is_enabled(), self.element("set-next").is_enabled())
        )
        self.element("set-previous").click()
        self.assertEqual(
            ("Exercise 2 of 3", "a*(b+c)"),
            (self.text("set-position"), self.element("expression").get_attribute("value")),
        )
        # Visited again and not answered, its results stand as they were.
        self.element("set-next").click()
        expected = (
            "1. a+b: 4 of 4 steps right at the first try; the written form right; wrong rules: none\n"
            "2. a*(b+c): 1 of 2 steps right at the first try; the written form not right yet; wrong rules: the "
            "parentheses left out\n"
            "3. a^b^c: 0 of 0 steps right at the first try; the written form not written; wrong rules: none"
        )
        # The link opens the set where it was.
        link = self.hash("&exercise=3&")
        self.assertEqual(("Your results copied.", expected), self.copied("copy-results"))
        openpage(self.driver, link)
        self.assertEqual(
            ("Exercise 3 of 3", "a^b^c"), (self.text("set-position"), self.element("expression").get_attribute("value"))
        )
        openpage(self.driver)
        releasetryfirst(self.driver)


if __name__ == "__main__":
    page_driver.main()
