#!/usr/bin/python3
"""What the student sees: the first screen says what to do, above the fold
at 1280x800; the stack stands upright; each step taken forward moves into
place, and any key ends the move where it lands, the page's state the
step's from the first, the places it goes to waiting for it; the stack
figure is large enough to read and press; on a phone the step buttons and the row just shown
fit one screen.
"""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import page_driver
from page_driver import WAIT_SECONDS, PageCase, nativesteps, openpage, startbrowser


class ScreenTest(PageCase):
    tryFirst = True

    # Sets the window so that the page's view is `width` by `height`, or,
    # where the engine's window is no narrower, up to `widest` wide.
    def viewport(self, width, height, widest=None):
        self.driver.set_window_size(width, height)
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        if inner[1] != height or not width <= inner[0] <= (widest or width):
            self.skipTest(
                "this engine's window gives a view of %dx%d, not %dx%d; the Chromium and Firefox entries run it"
                % (*inner, width, height)
            )

    def tearDown(self):
        self.driver.set_window_size(1200, 900)
        super().tearDown()

    # Where the element stands in the view: [top, bottom].
    def place(self, selector):
        return self.driver.execute_script(
            "const box = document.querySelector(arguments[0]).getBoundingClientRect(); return [box.top, box.bottom]",
            selector,
        )

    def assertabovethefold(self, selector):
        top, bottom = self.place(selector)
        self.assertGreaterEqual(top, 0, selector)
        self.assertLessEqual(bottom, self.driver.execute_script("return innerHeight"), selector)

    def test_the_first_screen_says_what_to_do(self):
        self.viewport(1280, 800)
        openpage(self.driver)
        self.settled()
        # Nothing is done yet, and one line says what to press.
        self.assertEqual(
            "Nothing is done yet: the stack and the output are empty. Press Next to take the first "
            "symbol, ( at character 1.",
            self.text("position"),
        )
        self.assertEqual(([], ""), (self.cells("steps"), self.text("output-view")))
        for selector in ("#expression", "#next", "#position"):
            self.assertabovethefold(selector)
        # What is hidden takes no room: a teacher's set's moves, without a set.
        self.assertEqual([False, False], [self.element(name).is_displayed() for name in ("set", "set-next")])
        # The line that marks the place is labelled, not to be read as the form.
        self.assertEqual(
            "The expression, marked: (a+b)*c^d^e", self.driver.find_element(By.CSS_SELECTOR, ".marked-line").text
        )
        # With Your turn, the question about the first symbol, above the fold too.
        self.element("practice").click()
        try:
            self.assertTrue(self.text("position").startswith("Step 1, ( at character 1: your turn."))
            for selector in ("#choices-label", "#choices"):
                self.assertabovethefold(selector)
        finally:
            self.element("practice").click()

    # At 1280x800 the step table of a long expression shows six rows at
    # least, whole, at its start and at its end; its header hides the rows
    # that scroll under it.
    def test_the_table_shows_six_rows(self):
        self.viewport(1280, 800)
        self.paste("a+b*c-(d/e^f)*g+h-(i*j+k)/l^m-n+o*p-q/r+s")
        self.last()
        for scrolled in (None, 0, 13):
            with self.subTest(scrolled=scrolled):
                # Scrolled, the table draws its rows in view a frame later.
                self.driver.execute_async_script(
                    """
                    const [top, done] = arguments;
                    const region = document.getElementById('steps-region');
                    region.scrollIntoView({block: 'nearest'});
                    if (top !== null) region.scrollTop = top;
                    requestAnimationFrame(() => requestAnimationFrame(done));""",
                    scrolled,
                )
                shown, covered = self.driver.execute_script(
                    """
                    const region = document.getElementById('steps-region');
                    const view = region.getBoundingClientRect();
                    const head = region.querySelector('thead th').getBoundingClientRect();
                    const whole = Array.from(region.querySelectorAll('tbody tr[data-index]')).filter((row) => {
                      const box = row.getBoundingClientRect();
                      return box.top >= head.bottom - 1 && box.bottom <= view.bottom + 1;
                    }).length;
                    // What is drawn at the header's lowest line, across the table.
                    const drawn = [0.1, 0.3, 0.5, 0.7, 0.9].map((share) =>
                      document.elementFromPoint(view.left + share * view.width, head.bottom - 0.5));
                    return [whole, drawn.every((element) => element && element.closest('thead'))];"""
                )
                self.assertGreaterEqual(shown, 6)
                self.assertTrue(covered)

    # Bottom to top in the figure's order, the top drawn above.
    def test_the_stack_stands_upright(self):
        self.paste("a+b*c")
        for _ in range(4):
            self.element("next").click()
        items = self.driver.execute_script(
            """
            return Array.from(document.querySelectorAll('#stack-view li'),
                              (item) => [item.textContent, item.getBoundingClientRect().top]);"""
        )
        self.assertEqual(["+", "*"], [text for text, _ in items])
        self.assertLess(items[1][1], items[0][1])
        self.assertEqual("upright", self.element("stack-view").get_attribute("data-orientation"))
        # A stack taller than its figure shows its top, scrolled to.
        self.paste("(" * 30 + "a")
        self.element("last").click()
        self.element("previous").click()
        top, bottom, figure = self.driver.execute_script(
            """
            const figure = document.getElementById('stack-view');
            const box = figure.getBoundingClientRect();
            const top = figure.lastElementChild.getBoundingClientRect();
            return [top.top, top.bottom, [box.top, box.bottom, figure.scrollHeight > figure.clientHeight]];"""
        )
        self.assertTrue(figure[2])
        self.assertGreaterEqual(top, figure[0] - 1)
        self.assertLessEqual(bottom, figure[1] + 1)

    # Steps forward by a click in one script, then a key, and what moved
    # and where each copy stood to land, read at each point.
    STEP = """
        document.getElementById(arguments[0]).click();
        const ghosts = () => Array.from(document.querySelectorAll('.ghost'), (ghost) => {
          const target = ghost.dataset.to === 'stack' ? document.querySelector('#stack-view li:last-child')
                       : ghost.dataset.to === 'output' ? document.querySelectorAll('#output-view .arrived')[
                           Array.from(document.querySelectorAll('.ghost[data-to=output]')).indexOf(ghost)]
                       : null;
          const box = target && target.getBoundingClientRect();
          return [ghost.textContent, ghost.dataset.to, ghost.getAttribute('aria-hidden'),
                  box ? Math.abs(parseFloat(ghost.style.left) - box.left) < 1 &&
                        Math.abs(parseFloat(ghost.style.top) - box.top) < 1 : null];
        });
        const state = () => [
          Array.from(document.querySelectorAll('#stack-view li'), (item) => item.textContent).join(''),
          document.getElementById('output-view').textContent,
          document.documentElement.dataset.moving || ''];
        const running = document.getAnimations();
        // A step's move takes 300 ms at most, its last copy's lag included.
        const longest = Math.max(0, ...running.map((moving) => moving.effect.getComputedTiming().endTime));
        const moved = [ghosts(), state(), longest <= 300 && (running.length === 0 || longest > 200)];
        document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Shift', bubbles: true}));
        // Ended, not left to finish unseen.
        return [moved, [ghosts(), state(), running.every((moving) => moving.playState === 'idle')]];"""

    def test_each_step_moves_into_place(self):
        if self.driver.execute_script("return matchMedia('(prefers-reduced-motion: reduce)').matches"):
            self.skipTest("this browser asks for reduced motion; a browser that does not runs it")
        self.paste("(a+b)*c")
        # Each copy lands where the step put its symbol: operands at the
        # output's end, operators on the stack's top, those popped at the
        # output, top first; the ( dropped fades where it stood.
        expected = [
            ([["(", "stack", "true", True]], "(", ""),
            ([["a", "output", "true", True]], "(", "a"),
            ([["+", "stack", "true", True]], "(+", "a"),
            ([["b", "output", "true", True]], "(+", "ab"),
            ([["+", "output", "true", True], ["(", "gone", "true", None]], "", "ab+"),
            ([["*", "stack", "true", True]], "*", "ab+"),
            ([["c", "output", "true", True]], "*", "ab+c"),
            ([["*", "output", "true", True]], "", "ab+c*"),
        ]
        for step, (ghosts, stack, output) in enumerate(expected, start=1):
            with self.subTest(step=step):
                moved, ended = self.driver.execute_script(self.STEP, "next")
                # The page holds the step's state at once, moving or not.
                self.assertEqual([ghosts, [stack, output, "true"], True], moved)
                self.assertEqual([[], [stack, output, ""], True], ended)
        # An operand first goes to the output at once; the end pops two,
        # top first, each to its own place.
        self.paste("a+b*c")
        for step, ghosts in (
            (1, [["a", "output", "true", True]]),
            (5, [["c", "output", "true", True]]),
            (6, [["*", "output", "true", True], ["+", "output", "true", True]]),
        ):
            with self.subTest(expression="a+b*c", step=step):
                while len(self.cells("steps")) < step - 1:
                    self.element("next").click()
                moved, _ = self.driver.execute_script(self.STEP, "next")
                self.assertEqual(ghosts, moved[0])
        # Back, or a jump, moves nothing.
        for button in ("previous", "first", "last"):
            with self.subTest(button=button):
                moved, _ = self.driver.execute_script(self.STEP, button)
                self.assertEqual([], moved[0])
        # Played, a move ends before the next step: at 10 a second, within
        # 80 ms of its 100.
        self.element("first").click()
        self.driver.execute_script(
            "document.getElementById('speed').value = 10; "
            "document.getElementById('speed').dispatchEvent(new Event('input'))"
        )
        try:
            longest = self.driver.execute_async_script(
                """
                const done = arguments[arguments.length - 1];
                new MutationObserver((changes, observer) => {
                  const ghost = document.querySelector('.ghost');
                  if (!ghost) return;
                  observer.disconnect();
                  document.getElementById('play').click();
                  done(Math.max(...ghost.getAnimations().map((moving) => {
                    const timing = moving.effect.getComputedTiming();
                    return timing.delay + timing.duration;
                  })));
                }).observe(document.body, {childList: true});
                document.getElementById('play').click();"""
            )
            self.assertLessEqual(longest, 80)
        finally:
            self.driver.execute_script(
                "document.getElementById('speed').value = 2; "
                "document.getElementById('speed').dispatchEvent(new Event('input'))"
            )

    # What the figure shows to the eye: the stack's items and the output's
    # characters not hidden, and whether the empty stack says so.
    SEEN = """
        const stack = document.getElementById('stack-view');
        const seen = (node) => node.nodeType === Node.TEXT_NODE || getComputedStyle(node).visibility !== 'hidden';
        return [
          Array.from(stack.children).filter(seen).map((item) => item.textContent).join(''),
          Array.from(document.getElementById('output-view').childNodes).filter(seen)
            .map((node) => node.textContent).join(''),
          stack.children.length === 0 && getComputedStyle(stack, '::after').visibility !== 'hidden',
          document.documentElement.dataset.moving || ''];"""

    # Steps forward and holds the move where it starts: what the figure
    # shows then, and once the move has landed.
    def heldmove(self):
        during = self.driver.execute_script(
            "document.getElementById('next').click();"
            "for (const moving of document.getAnimations()) moving.pause();" + self.SEEN
        )
        self.driver.execute_script("for (const moving of document.getAnimations()) moving.finish();")
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: driver.execute_script("return !document.documentElement.dataset.moving")
        )
        return during, self.driver.execute_script(self.SEEN)

    def test_the_place_a_move_goes_to_waits_for_it(self):
        if self.driver.execute_script("return matchMedia('(prefers-reduced-motion: reduce)').matches"):
            self.skipTest("this browser asks for reduced motion; a browser that does not runs it")
        # Step 6 of a^b^c-d*e pops ^ and ^ and pushes -: while they move the
        # stack and the output show the step before; then the step's.
        self.paste("a^b^c-d*e")
        for _ in range(5):
            self.element("next").click()
        self.assertEqual((["", "abc", False, "true"], ["-", "abc^^", False, ""]), self.heldmove())
        # The ( that a ) drops fades over a stack that does not yet say it
        # is empty.
        self.paste("(a)")
        for _ in range(2):
            self.element("next").click()
        self.assertEqual((["", "a", False, "true"], ["", "a", True, ""]), self.heldmove())
        # An operand lands at the output's end before it shows there.
        self.paste("a+b")
        self.assertEqual((["", "", True, "true"], ["", "a", True, ""]), self.heldmove())
        self.assertEqual((["", "a", False, "true"], ["+", "a", False, ""]), self.heldmove())

    # The figure is wide enough for a student to read and press, each item
    # tall enough.
    def test_the_stack_figure_is_large_enough(self):
        self.viewport(1280, 800)
        self.paste("a+(b*c")
        for _ in range(6):
            self.element("next").click()
        sizes = self.driver.execute_script(
            """
            const figure = document.getElementById('stack-view').getBoundingClientRect();
            return [figure.width, ...Array.from(document.querySelectorAll('#stack-view li'),
                                                (item) => item.getBoundingClientRect().height)];"""
        )
        self.assertEqual(4, len(sizes))
        self.assertGreaterEqual(sizes[0], 120)
        for height in sizes[1:]:
            self.assertGreaterEqual(height, 32)

    def test_under_reduced_motion_nothing_moves(self):
        driver = startbrowser(os.path.join(self.scratch, "still-profile"), reducedmotion=True)
        if driver is None:
            self.skipTest("this engine's driver cannot ask for reduced motion; the Chromium and Firefox entries run it")
        try:
            openpage(driver, "#e=a%2Bb")
            self.assertTrue(driver.execute_script("return matchMedia('(prefers-reduced-motion: reduce)').matches"))
            moved, _ = driver.execute_script(self.STEP, "next")
            self.assertEqual([[], ["", "a", ""], True], moved)
            # The comparison still shows.
            openpage(driver, "#e=a*b%2Bc&step=3&try=0")
            moved, _ = driver.execute_script(self.STEP, "next")
            self.assertEqual([[], ["+", "ab*", ""], True], moved)
            self.assertEqual("* binds tighter than +, so * goes first", driver.find_element(By.ID, "comparison").text)
        finally:
            driver.quit()

    # Whether the step bar leaves `selector` clear: it stands wholly above
    # or below the bar, however much of it is in view.
    def assertclearofthebar(self, selector):
        bar = self.place(".step-bar")
        element = self.place(selector)
        self.assertTrue(element[1] <= bar[0] + 1 or element[0] >= bar[1] - 1, (selector, element, bar))

    # Whether `selector` stands wholly in the view, and, unless it is of
    # the step bar, clear of it.
    def assertinview(self, selector, ofthebar=False):
        top, bottom = self.place(selector)
        self.assertGreaterEqual(top, -1, selector)
        self.assertLessEqual(bottom, self.driver.execute_script("return innerHeight") + 1, selector)
        if not ofthebar:
            self.assertclearofthebar(selector)

    # On a phone, Next is on the first screen; after every step of a
    # 40-step table the buttons and the row just shown stand in one view,
    # and the buttons cover neither the row, the line at hand nor the figure.
    def test_on_a_phone_the_step_buttons_and_the_row_shown_share_the_view(self):
        # WebKit's window is no narrower than 447 pixels: a phone's layout
        # all the same, to 576 (36rem).
        self.viewport(360, 740, widest=576)
        openpage(self.driver)
        self.settled()
        self.assertinview("#next", ofthebar=True)
        self.assertinview(".lead")
        expression = "a+b*c-d/e^f+g*h-(i+j)*k^l-m/n+o*(p-q)+r"
        self.paste(expression)
        steps = len(nativesteps([expression])[0]["steps"])
        self.assertEqual(40, steps)
        for step in range(1, steps + 1):
            with self.subTest(step=step):
                self.element("next").click()
                self.assertinview(".step-bar", ofthebar=True)
                self.assertinview("#steps tbody tr[aria-current='step']")
                for selector in (".at-hand", "#stack-view"):
                    self.assertclearofthebar(selector)

    # On a phone, in Your turn, each step asked shows its question, its
    # choices and the stack on one screen, clear of the step bar.
    def test_on_a_phone_your_turn_keeps_the_question_by_the_stack(self):
        self.viewport(360, 740, widest=576)
        openpage(self.driver, "#e=a%2Bb*c-d&try=1&practice=1")
        self.settled()
        try:
            self.element("practice").click()
            self.element("practice").click()
            self.assertEqual("true", self.element("practice").get_attribute("aria-pressed"))
            for step, kind in enumerate(["output", "push", "output", "push", "output", "pop-push", "output"], start=1):
                with self.subTest(step=step):
                    self.element("next").click()
                    self.assertTrue(self.text("position").startswith("Step %d, " % step), self.text("position"))
                    for selector in ("#choices-label", "#choices", "#stack-view"):
                        self.assertinview(selector)
                    self.assertclearofthebar(".at-hand")
                    self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % kind).click()
                    self.assertEqual("true", self.element("feedback").get_attribute("data-correct"))
        finally:
            # The tests after this one step freely, without Your turn.
            openpage(self.driver)


if __name__ == "__main__":
    page_driver.main()
