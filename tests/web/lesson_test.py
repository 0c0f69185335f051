#!/usr/bin/python3
"""The lesson as a student follows it: a student's words, the comparison
that decides a step, the keyboard's place after each action of Your turn,
the guide between steps and at the end, and a page that throws nothing
however fast it is typed in, stepped and played.
"""
import random

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_driver
from page_driver import PageCase, openpage

# Kept by the page from the moment it is installed: every error thrown and
# not caught, every promise rejected and not handled, every message
# written to the console as an error or a warning.
LISTEN = """
window.caught = [];
addEventListener('error', (event) => caught.push('thrown: ' + event.message));
addEventListener('unhandledrejection', (event) => caught.push('rejected: ' + event.reason));
for (const kind of ['error', 'warn']) {
  const write = console[kind];
  console[kind] = (...words) => { caught.push(kind + ': ' + words.join(' ')); write.apply(console, words); };
}"""

# Acts on the page faster than it draws: each action is followed by
# `frames[i]` frames (0 to 2) before the next, and the two tables are
# scrolled and the window said resized between an expression and its
# form's drawing, as a student's wheel and a phone's turn do.
BURST = """
const [texts, actions, done] = arguments;
const box = document.getElementById('expression');
const frame = () => new Promise((ready) => requestAnimationFrame(ready));
const regions = ['steps-region', 'evaluation-region'].map((id) => document.getElementById(id));
(async () => {
  for (const [index, text] of texts.entries()) {
    for (const [what, frames] of actions[index]) {
      if (what === 'type') {
        box.value = text;
        box.dispatchEvent(new Event('input'));
      } else if (what === 'scroll') {
        for (const region of regions) {
          region.scrollTop += 40;
          region.dispatchEvent(new Event('scroll'));
        }
      } else if (what === 'resize') {
        dispatchEvent(new Event('resize'));
      } else {
        document.getElementById(what).click();
      }
      for (let count = 0; count < frames; ++count) await frame();
    }
  }
  await frame();
  await frame();
  done(caught);
})();"""

ACTIONS = ("type", "scroll", "resize", "next", "next", "previous", "last", "first", "play", "play", "practice")


# Expressions of every kind the page meets: right ones, long ones, and one
# of each fault.
def expressions(chooser, count):
    letters = "abcdefgh"
    made = []
    for _ in range(count):
        text = chooser.choice(letters)
        for _ in range(chooser.randrange(1, 12)):
            text += chooser.choice("+-*/^") + chooser.choice(["(" + chooser.choice(letters), chooser.choice(letters)])
            if "(" in text and text.count("(") > text.count(")") and chooser.random() < 0.5:
                text += ")"
        text += ")" * (text.count("(") - text.count(")") - chooser.randrange(0, 2))
        made.append(text)
    return made + ["a+b)", "(a+b", "a b", "a%b", "a+*b", "a\u00d7b", ""]


# Where the keyboard is: the focused element's id, or for a choice its
# action and for an item of the stack its place; "body" where nothing is.
FOCUSED = """
const here = document.activeElement;
if (!here || here === document.body) return 'body';
if (here.dataset.action) return 'choice:' + here.dataset.action;
if (here.dataset.index !== undefined) return 'mark:' + here.dataset.index;
return here.id || here.localName;"""


# Words for a developer, which only the file section may say.
DEVELOPER_WORDS = r"librar|\bprogram|exit code|IEEE|--steps|standard (error|output)|stderr|stdout|0x[0-9A-F]{2}"

# The developer's words found in every text that a student may read or
# hear outside the file section: the text of every element but scripts
# and styles, and the words of every attribute that a screen reader or a
# pointer says. Found in the page, which may hold what the driver cannot
# carry (a lone surrogate).
WORDS_OUTSIDE = """
const section = document.getElementById('file-section');
const said = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  if (section.contains(node)) continue;
  if (node.nodeType === Node.TEXT_NODE) {
    if (!node.parentElement.closest('script, style, template')) said.push(node.textContent);
  } else {
    for (const name of ['aria-label', 'aria-description', 'title', 'placeholder', 'alt', 'value']) {
      if (node.hasAttribute(name) && node.localName !== 'textarea') said.push(node.getAttribute(name));
    }
  }
}
return said.join('\\n').match(new RegExp(arguments[0], 'gi')) ?? [];"""


class LessonTest(PageCase):
    tryFirst = True

    def focused(self):
        return self.driver.execute_script(FOCUSED)

    # Keys pressed where the keyboard is, as a student presses them.
    def press(self, *keys):
        here = self.driver.execute_script("return document.activeElement")
        self.assertNotEqual("body", here.tag_name)
        here.send_keys(*keys)

    # Your turn on `text`, asking `asked`, from its first step, the keyboard
    # on the first choice.
    def yourturn(self, text, asked="kind"):
        openpage(self.driver)
        self.typeinto(text)
        self.driver.execute_script(
            """
            const level = document.getElementById('practice-level');
            level.value = arguments[0];
            level.dispatchEvent(new Event('change'));""",
            asked,
        )
        self.element("practice").send_keys(Keys.ENTER)
        self.assertEqual("true", self.element("practice").get_attribute("aria-pressed"))
        self.driver.execute_script("document.querySelector('#choices button:not(:disabled)').focus()")

    # Tabs from the keyboard's place, backwards where asked, until `target`
    # has it, at most `most` presses.
    def tabto(self, target, backwards=False, most=8):
        for _ in range(most):
            if self.focused() == target:
                return
            self.press(Keys.SHIFT, Keys.TAB) if backwards else self.press(Keys.TAB)
        self.assertEqual(target, self.focused())

    def test_your_turn_by_keyboard_keeps_its_place_and_says_what_next(self):
        self.yourturn("a*b+c")
        # Each step: the choices tried, in order, from the first open one by
        # Tab; what the keyboard holds after each.
        script = [
            (["output"], "next"),
            (["output", "push"], "next"),
            (["output"], "next"),
            (["push", "output"], "next"),
            (["output"], "next"),
            (["end"], "summary-next"),
        ]
        for step, (tries, after) in enumerate(script, start=1):
            self.assertEqual(str(step), self.element("choices").get_attribute("data-step"))
            self.assertEqual("choice:output", self.focused(), "step %d" % step)
            for number, kind in enumerate(tries):
                self.tabto("choice:" + kind)
                self.press(Keys.ENTER)
                feedback = self.text("feedback")
                if number < len(tries) - 1:
                    # Asked still: the keyboard stays in the question, on
                    # a choice still open, and nothing says Next.
                    self.assertEqual("hint", self.element("feedback").get_attribute("data-tier"))
                    self.assertTrue(self.focused().startswith("choice:"), self.focused())
                    self.assertNotIn("Next", feedback)
            self.assertEqual(after, self.focused(), "step %d" % step)
            if step < len(script):
                self.assertTrue(feedback.endswith(" Press Next for step %d." % (step + 1)), feedback)
                self.assertTrue(self.element("summary").get_attribute("hidden"))
                self.press(Keys.ENTER)
        self.assertTrue(feedback.endswith(" That was the last step: how it went is below."), feedback)
        self.assertFalse(self.element("summary").get_attribute("hidden"))
        self.assertEqual("4 of 6 steps right at the first try.", self.text("summary-right"))
        self.assertEqual(
            "By kind: Output 3 of 3; Push 0 of 1; Pop, then push 0 of 1; End 1 of 1.", self.text("summary-kinds")
        )
        # Two wrong tries at + named the rule behind pushing it.
        self.assertEqual("Wrong rules seen: + and - binding tighter than * and /.", self.text("summary-rules"))
        self.assertEqual(
            "Try next: a new exercise at level 1, leaning on the kind of step you found hardest: Push.",
            self.text("summary-try"),
        )
        # The summary's exercise is one of level 1, taken by the keyboard.
        self.press(Keys.ENTER)
        self.settled()
        self.assertEqual("1", self.element("level").get_attribute("value"))
        self.assertNotEqual("a*b+c", self.element("expression").get_attribute("value"))
        self.assertNotEqual("body", self.focused())

    def test_the_marks_keep_the_keyboard_in_the_question(self):
        self.yourturn("a*b+c", "whole")
        for kind in ("output", "push", "output"):
            self.tabto("choice:" + kind)
            self.press(Keys.ENTER)
            self.press(Keys.ENTER)
        # At +: the kind right, the marks asked; the keyboard on the stack.
        self.tabto("choice:pop-push")
        self.press(Keys.ENTER)
        self.assertEqual("mark:0", self.focused())
        self.assertNotIn("Next", self.text("feedback"))
        # Nothing marked: wrong at the first try, asked again.
        self.tabto("pops-done")
        self.press(Keys.ENTER)
        self.assertEqual("hint", self.element("feedback").get_attribute("data-tier"))
        self.assertEqual("mark:0", self.focused())
        self.press(Keys.ENTER)
        self.assertEqual(
            "true", self.driver.find_element(By.CSS_SELECTOR, "#stack-view button").get_attribute("aria-pressed")
        )
        self.tabto("pops-done")
        self.press(Keys.ENTER)
        self.assertEqual("right", self.element("feedback").get_attribute("data-tier"))
        self.assertEqual("next", self.focused())
        self.assertTrue(self.text("feedback").endswith(" Press Next for step 5."), self.text("feedback"))

    # How an element is drawn: its border, background, cursor, and the sign
    # and colour before it.
    LOOK = """
        const element = document.querySelector(arguments[0]);
        const style = getComputedStyle(element);
        const before = getComputedStyle(element, '::before');
        return {border: style.borderTopStyle + ' ' + style.borderTopWidth, borderColor: style.borderTopColor,
                left: style.borderLeftColor, background: style.backgroundColor, cursor: style.cursor,
                sign: before.content, signColor: before.color};"""

    def look(self, selector):
        return self.driver.execute_script(self.LOOK, selector)

    def test_states_look_like_what_they_are(self):
        # An item to be marked looks pressable before it is pressed: a
        # border and a background of its own, unlike the figure around it.
        self.yourturn("a*b+c", "whole")
        for kind in ("output", "push", "output"):
            self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % kind).click()
            self.element("next").click()
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='pop-push']").click()
        item = self.look("#stack-view button[data-index]")
        figure = self.look("#stack-view")
        self.assertEqual("solid 1px", item["border"])
        self.assertNotIn(item["borderColor"], ("transparent", "rgba(0, 0, 0, 0)"))
        self.assertNotEqual(figure["background"], item["background"])
        self.assertEqual("pointer", item["cursor"])
        # Check's verdict has the sign and colour of the feedback.
        self.driver.find_element(By.CSS_SELECTOR, "#stack-view button[data-index='0']").click()
        self.element("pops-done").click()
        self.assertEqual("true", self.element("feedback").get_attribute("data-correct"))
        right = self.look("#feedback")
        self.element("try-first").click()
        for written, correct in (("ab*c+", "true"), ("ab+", "false")):
            with self.subTest(written=written):
                guess = self.element("guess")
                guess.clear()
                guess.send_keys(written)
                self.element("check-guess").click()
                self.assertEqual(correct, self.element("guess-verdict").get_attribute("data-correct"))
                verdict = self.look("#guess-verdict")
                self.assertIn("\u2713" if correct == "true" else "\u2717", verdict["sign"])
                if correct == "true":
                    self.assertEqual(
                        (right["left"], right["sign"], right["signColor"]),
                        (verdict["left"], verdict["sign"], verdict["signColor"]),
                    )
                else:
                    self.assertNotEqual(right["left"], verdict["left"])
                    self.assertNotEqual(right["signColor"], verdict["signColor"])

    def test_the_arrow_keys_step_from_anywhere_in_the_steps(self):
        openpage(self.driver)
        self.typeinto("a+b")
        for place in ("play", "whole", "stack-view"):
            self.driver.execute_script("document.getElementById(arguments[0]).focus()", place)
            before = self.text("position")
            self.press(Keys.ARROW_RIGHT)
            self.assertNotEqual(before, self.text("position"), place)
            self.press(Keys.ARROW_LEFT)
            self.assertEqual(before, self.text("position"), place)
        # The speed's slider keeps its arrows.
        self.driver.execute_script("document.getElementById('speed').focus()")
        before = self.text("position")
        self.press(Keys.ARROW_RIGHT)
        self.assertEqual(before, self.text("position"))
        # Next to the end and First to the start leave the keyboard on a
        # step button still open.
        self.element("first").click()
        self.element("last").send_keys(Keys.ENTER)
        self.assertEqual("previous", self.focused())
        self.element("first").send_keys(Keys.ENTER)
        self.assertEqual("next", self.focused())

    def developerwords(self):
        return self.driver.execute_script(WORDS_OUTSIDE, DEVELOPER_WORDS)

    def test_a_student_reads_no_developer_word_and_each_character_as_itself(self):
        self.assertEqual([], self.developerwords())
        self.assertIn("postfix-generator", self.text("file-section"))
        # A character that the converter cannot read is shown as itself, in
        # the steps, the at-hand line and the result; trying first, and
        # with every step shown.
        self.typeinto("a\u00d7b")
        self.element("next").click()
        self.element("next").click()
        self.assertEqual("\u00d7", self.driver.find_element(By.CSS_SELECTOR, "#at-hand mark").text)
        self.assertEqual(
            "Step 2 of 2, \u00d7 at character 2: Invalid Expression; Token not recognized. Why: it is not one of the "
            "symbols this page converts.",
            self.text("position"),
        )
        self.assertEqual([], self.developerwords())
        self.element("try-first").click()
        self.element("last").click()
        self.assertEqual("\u00d7", self.allrows()[1][1][0])
        self.assertEqual("it is not one of the symbols this page converts", self.allrows()[1][1][4])
        self.assertEqual(
            "The converter stops at the first error, marked below: the \u00d7 there is not one of the symbols this "
            "page converts.",
            self.text("result-note"),
        )
        self.assertEqual([], self.developerwords())
        # A byte that is no character, from a lone surrogate, is a
        # replacement mark in its place. The driver carries no lone
        # surrogate, so the page makes it.
        self.driver.execute_script(
            """
            const box = document.getElementById('expression');
            box.value = 'a' + String.fromCharCode(0xd800) + 'b';
            box.dispatchEvent(new Event('input'));"""
        )
        self.settled()
        self.element("last").click()
        self.assertEqual("\ufffd", self.allrows()[1][1][0])
        self.assertTrue(self.text("position").startswith("Step 2 of 2, \ufffd at character 2:"), self.text("position"))
        # Your turn, and a link the page cannot read.
        self.element("practice").click()
        self.assertEqual([], self.developerwords())
        openpage(self.driver, "#e=a%")
        self.settled()
        self.assertEqual([], self.developerwords())

    # What carries data-compared, each as where it stands and its text, and
    # the comparison's words where they show.
    def compared(self):
        return self.driver.execute_script(
            """
            const where = (element) => ['at-hand', 'stack-view', 'output-view'].find((id) => element.closest('#' + id));
            const words = document.getElementById('comparison');
            return [Array.from(document.querySelectorAll('[data-compared]'), (element) =>
                      [where(element) || element.localName, element.textContent]),
                    words.hidden ? null : words.textContent];"""
        )

    def test_the_comparison_is_drawn_at_each_step_that_compares(self):
        self.element("try-first").click()
        below = "* binds tighter than + below it, so + waits"
        popped = "* binds tighter than +, so * goes first"
        group = "the ( below it opens a group, so + waits on it"
        for text, expected in (
            ("a+b*c", [[], [], [], [["at-hand", "*"], ["stack-view", "+"]], [], []]),
            ("a*b+c", [[], [], [], [["at-hand", "+"], ["output-view", "*"]], [], []]),
            ("(a+b)", [[], [], [["at-hand", "+"], ["stack-view", "("]], [], [], []]),
        ):
            words = {"a+b*c": below, "a*b+c": popped, "(a+b)": group}[text]
            with self.subTest(expression=text):
                self.paste(text)
                self.assertEqual([[], None], self.compared())
                for step, marked in enumerate(expected, start=1):
                    self.element("next").click()
                    self.assertEqual([marked, words if marked else None], self.compared(), step)
        # Asked in Your turn, the step shows no comparison until answered.
        self.element("try-first").click()
        self.yourturn("a+b*c")
        for choice in ("output", "push", "output"):
            self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % choice).click()
            self.element("next").click()
        self.assertEqual([[], None], self.compared())
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='push']").click()
        self.assertEqual([[["at-hand", "*"], ["stack-view", "+"]], below], self.compared())

    def listen(self):
        self.driver.execute_script(LISTEN)

    def caught(self):
        return self.driver.execute_script("return window.caught")

    def test_fast_actions_throw_nothing(self):
        openpage(self.driver)
        self.listen()
        chooser = random.Random(48)
        texts = expressions(chooser, 60)
        actions = [
            [[chooser.choice(ACTIONS), chooser.randrange(0, 3)] for _ in range(chooser.randrange(3, 9))] for _ in texts
        ]
        # Each expression is typed first, so that every list of actions
        # follows a new expression.
        for listed in actions:
            listed.insert(0, ["type", chooser.randrange(0, 2)])
        self.driver.set_script_timeout(page_driver.TEST_SECONDS * 5 // 6)
        caught = self.driver.execute_async_script(BURST, texts, actions)
        self.assertEqual(caught, [])
        # And typed by keys, stepped and played, as fast as the driver goes.
        box = self.element("expression")
        for text in texts[:12]:
            box.send_keys(Keys.CONTROL, "a")
            box.send_keys(text)
            for control in ("next", "play", "next", "last", "play", "first"):
                button = self.element(control)
                if button.is_enabled():
                    button.click()
        if self.element("play").get_attribute("aria-pressed") == "true":
            self.element("play").click()
        self.settled()
        self.assertEqual(self.caught(), [])


if __name__ == "__main__":
    page_driver.main()
