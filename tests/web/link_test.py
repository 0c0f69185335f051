#!/usr/bin/python3
"""The link in each browser engine: the page's address holds the expression,
the letters' values, the step and the toggles, and opens them again; an
address that cannot be read is said; the copy buttons copy the link, the
form and the steps.
"""
import os
import subprocess

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import page_driver
from page_driver import PageCase, openpage, startbrowser, WAIT_SECONDS


class LinkTest(PageCase):
    def test_the_address_holds_the_expression_the_values_and_the_step(self):
        self.typeinto("x^y")
        self.setletter("x", "2")
        self.setletter("y", "10")
        # Next is pressed once the value shows, as a user presses it.
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("value").get_attribute("data-value") == "1024"
        )
        self.element("next").click()

        def hash(expected):
            try:
                WebDriverWait(self.driver, WAIT_SECONDS).until(
                    lambda driver: driver.execute_script("return location.hash") == expected
                )
            except TimeoutException:
                self.fail(
                    "the address stands at %r, the box at %r, the values at %r, the position at %r"
                    % (
                        self.driver.execute_script("return location.hash"),
                        self.element("expression").get_attribute("value"),
                        [
                            field.get_attribute("value")
                            for field in self.driver.find_elements(By.CSS_SELECTOR, "#values input")
                        ],
                        self.text("position"),
                    )
                )

        hash("#e=x%5Ey&values=x:2,y:10&step=1&try=0&practice=0")
        # The letter e has its value beside the expression, -0 as itself;
        # a leading U+FEFF is kept.
        self.typeinto("e+b^2")
        self.setletter("b", "3")
        self.setletter("e", "-0")
        # A new expression stands at the start, step 0.
        hash("#e=e%2Bb%5E2&values=e:-0,b:3&step=0&try=0&practice=0")
        # Every letter of the expression has its value, whether or not the
        # converter reaches it: here an error stops it before the a.
        self.paste("\ufeffa")
        hash("#e=%EF%BB%BFa&values=a:2&step=0&try=0&practice=0")
        # Your turn is kept too: it asks the first step.
        self.element("practice").click()
        try:
            hash("#e=%EF%BB%BFa&values=a:2&step=1&try=0&practice=1")
        finally:
            self.element("practice").click()
        driver = startbrowser(os.path.join(self.scratch, "link-profile"))
        try:
            # Without an address, the first example, to be tried first, with
            # values that make it a number to read at its end.
            openpage(driver)
            self.settled(driver)
            self.assertEqual(
                ("(a+b)*c^d^e", "true"),
                (
                    driver.find_element(By.ID, "expression").get_attribute("value"),
                    driver.find_element(By.ID, "try-first").get_attribute("aria-pressed"),
                ),
            )
            driver.find_element(By.ID, "last").click()
            self.assertEqual("2560", driver.find_element(By.ID, "value").get_attribute("data-value"))
            opened = lambda: (
                driver.find_element(By.ID, "expression").get_attribute("value"),
                driver.find_element(By.ID, "value").get_attribute("data-value"),
                driver.find_element(By.ID, "result").text,
                driver.find_element(By.ID, "position").text.split(",")[0],
                driver.find_element(By.ID, "try-first").get_attribute("aria-pressed"),
            )
            # The letter e beside the expression, -0, a leading U+FEFF and a
            # step; then an address of the older layout, where e is the
            # expression and each other letter a key of its own.
            # An address without try tries first, as the page does at first.
            cases = [
                ("#e=e%2Bb%5E2&values=e:-0,b:3&step=3&try=0", ("e+b^2", "9", "eb2^+", "Step 3 of 6", "false")),
                (
                    "#e=e%2Bb%5E2&values=e:-0,b:3&step=0&try=0",
                    (
                        "e+b^2",
                        "9",
                        "eb2^+",
                        "Nothing is done yet: the stack and the output are empty. Press Next to "
                        "take the first symbol",
                        "false",
                    ),
                ),
                ("#e=e%2Bb%5E2&values=e:-0,b:3&step=6&try=1", ("e+b^2", "9", "eb2^+", "Step 6 of 6", "true")),
                # Trying first, no count until the end is reached.
                ("#e=e%2Bb%5E2&step=2&try=1", ("e+b^2", "2", "", "Step 2", "true")),
                (
                    "#e=%EF%BB%BFa&values=a:5&step=1",
                    ("\ufeffa", None, "Invalid Expression; Token not recognized.", "Step 1 of 1", "true"),
                ),
                # Without a step, at the start.
                (
                    "#e=" + "(p%2Bq)%5E2" + "&p=1&q=2&try=0",
                    (
                        "(p+q)^2",
                        "9",
                        "pq+2^",
                        "Nothing is done yet: the stack and the output are empty. Press Next "
                        "to take the first symbol",
                        "false",
                    ),
                ),
            ]
            for fragment, expected in cases:
                with self.subTest(fragment=fragment):
                    openpage(driver, fragment)
                    self.settled(driver)
                    self.assertEqual(expected, opened())
            # Practising, the steps before the one shown are answered, and
            # it is asked about; the address written back keeps it all.
            openpage(driver, "#e=a%2Bb&step=2&try=0&practice=1")
            self.settled(driver)
            self.assertEqual(
                ("true", True, "2"),
                (
                    driver.find_element(By.ID, "practice").get_attribute("aria-pressed"),
                    driver.find_element(By.ID, "practice-panel").is_displayed(),
                    driver.find_element(By.ID, "choices").get_attribute("data-step"),
                ),
            )
            # -0 and Infinity show in their boxes as the values computed with.
            openpage(driver, "#e=a%2Bb%2Bc&values=a:-0,b:1e%2B21,c:Infinity&try=0")
            self.settled(driver)
            self.assertEqual(
                ["-0", "1e+21", "Infinity"],
                [field.get_attribute("value") for field in driver.find_elements(By.CSS_SELECTOR, "#values input")],
            )
            self.assertEqual("Infinity", driver.find_element(By.ID, "value").get_attribute("data-value"))
            openpage(driver, "#e=a%2Bb&values=a:2,b:3&step=2&try=0&practice=1")
            WebDriverWait(driver, WAIT_SECONDS).until(
                lambda driver: driver.execute_script("return location.hash")
                == "#e=a%2Bb&values=a:2,b:3&step=2&try=0&practice=1"
            )
            # An address the page cannot read opens nothing in its place, and
            # says so.
            # A value no number as JavaScript writes it, or a pair that
            # holds more than a letter and its value, is unreadable too.
            steps = "the steps are counted 0 (the start), 1, 2 and on"
            value = "is not a letter and a number, as in a:2"
            for fragment, words in (
                ("#e=%E9", "The link's expression is not text: it holds a byte that is no character"),
                ("#e=a%", "The link's expression is cut short"),
                ("#e=a%2", "The link's expression is cut short"),
                ("#e=a%2Bb&values=a:%", "The link's values are cut short"),
                ("#e=a&values=a:x", "The link's value a:x " + value),
                ("#e=a&step=-1", "The link names step -1, but " + steps),
                ("#e=a&step=", "The link names step , but " + steps),
                ("#e=a&try=2", "The link sets try to 2, where only 0 (off) or 1 (on) can stand"),
                ("#e=a&values=a:1:2", "The link's value a:1:2 " + value),
                ("#e=a&values=a:1.0", "The link's value a:1.0 " + value),
                ("#e=a&values=a:", "The link's value a: " + value),
                ("#e=a&values=a:%201", "The link's value a: 1 " + value),
            ):
                with self.subTest(fragment=fragment):
                    openpage(driver, fragment)
                    self.settled(driver)
                    self.assertEqual("", driver.find_element(By.ID, "expression").get_attribute("value"))
                    self.assertEqual("", driver.find_element(By.ID, "result").text)
                    self.assertEqual(
                        words + ". Type an expression above.", driver.find_element(By.ID, "result-note").text
                    )
            # A step past the end opens the expression at its last step, and
            # says so.
            openpage(driver, "#e=a%2Bb&step=9&try=0&practice=0")
            self.settled(driver)
            self.assertEqual("a+b", driver.find_element(By.ID, "expression").get_attribute("value"))
            self.assertTrue(driver.find_element(By.ID, "position").text.startswith("Step 4 of 4, end at the end"))
            self.assertEqual(
                "The link names a step past the end, so the last step is shown.",
                driver.find_element(By.ID, "result-note").text,
            )
        finally:
            driver.quit()

    def test_copy_buttons_copy_the_link_and_the_form(self):
        self.typeinto("a+b*c")
        self.assertEqual(("The postfix form copied.", "abc*+"), self.copied("copy-postfix"))
        status, copied = self.copied("copy-link")
        self.assertEqual("The link copied.", status)
        self.assertTrue(copied.endswith("#e=a%2Bb*c&values=a:2,b:3,c:2&step=0&try=0&practice=0"), copied)
        self.assertEqual("The link copied.", self.text("announce"))
        # The steps, byte for byte as the program's --steps prints them
        # under the result line.
        path = os.path.join(self.scratch, "steps.txt")
        for expression in ("(a+b)*c^d^e", "a+b)", "a^a^a^a^a^a^a^a^a^a^a^a^a^a^a"):
            with self.subTest(expression=expression):
                with open(path, "w") as file:
                    file.write("1\n%s\n" % expression)
                report = subprocess.run(
                    [page_driver.ARGS.program, "--steps", path], capture_output=True
                ).stdout.decode()
                self.typeinto(expression)
                results = report.split("\nInfix to Postfix Conversion Results:\n", 1)[1]
                self.assertEqual(("The steps copied.", results.split("\n", 1)[1]), self.copied("copy-steps"))


if __name__ == "__main__":
    page_driver.main()
