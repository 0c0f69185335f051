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


class LessonTest(PageCase):
    tryFirst = True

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
