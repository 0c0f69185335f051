// ---- The box: its expression's result, the place at fault, and the steps ----
// Whatever the size of the expression, the page asks the engine only for
// the steps in view.
const box = {
  held: null,     // the engine's conversion of the box's text
  summary: null,  // and what it says of it
  result: null,   // what the result shows: {text, error, label, note, position}
  tryFirst: true, // the form is hidden until the last step, and the form's views follow the steps
  hidden: null,   // the result is hidden now
  wholeShown: true, // the form's views show the whole form, not the output so far
  bytes: null,    // the box's text in UTF-8, as the engine counts it
  current: 0,     // the step shown
  whole: false,   // the whole step table shown, not only the steps reached
  player: 0,      // the timer that plays the steps, or 0
  later: 0,       // the frame that shows the form's views, or 0
};

// The index in the box's text of a place that the engine counts in UTF-8
// bytes.
function textindex(position) {
  return utf8.decode(box.bytes.subarray(0, position)).length;
}

// The index in the box's text of a place at byte `position`: the text's
// length for the expression's end, which its trimmed blanks do not move.
function placeindex(text, position) {
  return box.summary && position >= box.summary.end ? text.length : textindex(position);
}

// The text of the box into `element` with a mark at each of `marks`, from
// the left: {position, title, unclosed}, a byte index, the end marked after
// the text. Returns the text index of the first.
function markplaces(element, text, marks) {
  const children = [];
  let from = 0;
  let first = -1;
  for (const { position, title, unclosed } of marks) {
    const at = placeindex(text, position);
    const mark = document.createElement('mark');
    mark.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xFFFF ? 2 : 1)) : '\u00a0';
    mark.title = at < text.length ? title : 'the end of the expression';
    if (unclosed) mark.dataset.unclosed = 'true';
    children.push(text.slice(from, at), mark);
    from = Math.min(text.length, at + mark.textContent.length);
    if (first < 0) first = at;
  }
  children.push(text.slice(from));
  element.replaceChildren(...children);
  return first;
}

function markplace(element, text, position, title) {
  return markplaces(element, text, [{ position, title }]);
}

const stepsTable = virtualtable(view.stepsRegion, (index) => {
  const step = box.held.step(index);
  return [step.symbol, step.stack, step.output, step.action, step.why];
}, (index) => index === box.current);

// Converts the box's text and shows its result; returns what to announce.
function showexpression() {
  stop();
  const text = view.expression.value;
  if (box.held) box.held.delete();
  box.held = null;
  box.summary = null;
  forgetform();
  box.bytes = encoder.encode(text);
  try {
    box.held = page.engine.convert(box.bytes);
    box.summary = box.held.summary();
  } catch (error) {
    // Not even the engine's record of the conversion could be had.
    if (box.held) box.held.delete();
    box.held = null;
  }
  const summary = box.summary;
  const empty = summary !== null && summary.empty;
  const error = !summary || (summary.error && !empty);
  const result = summary ? summary.result : page.engine.outOfMemory();
  box.result = {
    text: empty ? '' : result,
    error,
    label: error ? 'Error:' : 'Postfix form:',
    note: empty ? 'Type an infix expression above, or pick an example.'
      : error ? 'The converter stops at the first error, marked below.'
        : summary.position >= 0 ? 'The form converted, but it fails the rank test: the mark shows where the expression first goes wrong.' : '',
    position: summary && !empty ? summary.position : -1,
    unclosed: box.held && summary && summary.error ? box.held.unclosed() : [],
    hintKind: summary ? summary.hintKind : '',
    hint: summary ? summary.hint : '',
    apply: summary ? summary.apply : '',
  };
  box.hidden = null;
  box.wholeShown = true;
  forgetpractice();
  forgetguess();
  box.current = 0;
  showstep(0, false, true);
  updatelink();
  showlater();
  if (empty) return 'The box is empty.';
  if (box.hidden) return 'Try it first: the form shows at the last of the ' + stepcount() + ' steps. ' + view.position.textContent;
  let told = sentence((error ? 'Error: ' : 'Postfix form: ') + result);
  if (box.result.position >= 0) {
    const at = placeindex(text, box.result.position);
    told += at < text.length ? ' The mark is at character ' + (at + 1) + '.' : ' The mark is at the end of the expression.';
  }
  if (box.result.hint) told += ' ' + box.result.hint;
  const unclosed = box.result.unclosed.map((position) => placeindex(text, position) + 1);
  if (unclosed.length > 0) {
    told += ' Never closed: the ( at character' + (unclosed.length > 1 ? 's ' : ' ') +
      unclosed.slice(0, -1).join(', ') + (unclosed.length > 1 ? ' and ' : '') + unclosed[unclosed.length - 1] + '.';
  }
  return told;
}

// The result and the place at fault, or, while the form is to be tried
// first, nothing until the last step but a word of how to see it.
function showresult() {
  const shown = box.result;
  const hidden = box.hidden;
  view.result.textContent = hidden ? '' : shown.text;
  view.result.setAttribute('data-hidden', String(hidden));
  view.result.setAttribute('data-error', String(shown.error && !hidden));
  view.resultLabel.textContent = hidden ? 'Postfix form:' : shown.label;
  view.resultNote.textContent = hidden
    ? 'Try it first: step to the end to see the form, or release Try it first.' : shown.note;
  view.hint.hidden = hidden || shown.hint === '';
  view.hintText.textContent = shown.hint;
  view.hintApply.hidden = shown.apply === '';
  if (shown.hintKind) view.hint.dataset.kind = shown.hintKind; else delete view.hint.dataset.kind;
  const text = view.expression.value;
  if (shown.position >= 0 && !hidden) {
    view.result.setAttribute('data-position', String(shown.position));
    markplaces(view.marked, text, [...shown.unclosed.map((position) => ({ position, title: 'a ( never closed', unclosed: true })),
      { position: shown.position, title: 'the place at fault' }]);
  } else {
    view.result.removeAttribute('data-position');
    view.marked.textContent = text;
  }
}

// What the page shows below the steps, the rank walk, the tree and the
// value, follows once the result and the table have been drawn, the last
// key's alone where keys come faster than frames; the page's root then
// says data-settled.
function showlater() {
  document.documentElement.setAttribute('data-settled', 'false');
  cancelAnimationFrame(box.later);
  box.later = requestAnimationFrame(() => {
    box.later = requestAnimationFrame(() => {
      box.later = 0;
      showform();
      document.documentElement.setAttribute('data-settled', 'true');
    });
  });
}

function stepcount() {
  return box.summary ? box.summary.stepCount : 0;
}

// Shows step `index` and the steps before it, or the whole table, and, while
// the form is to be tried first, the result and the form's views as far as
// the step; tells it where `told` is set, and leaves the form's views to
// showlater where `later` is. Returns its words.
function showstep(index, told, later) {
  const count = stepcount();
  if (practice.on) index = Math.min(index, practice.revealed + 1);
  box.current = Math.max(0, Math.min(index, count - 1));
  const asking = practice.on && box.current > practice.revealed;
  // While a step is asked about, there is no going past it.
  showends(count === 0 || box.current === 0, count === 0 || box.current === count - 1 || asking);
  const hidden = box.tryFirst && count > 0 && (box.current < count - 1 || asking) && box.result.text !== '';
  if (hidden !== box.hidden) {
    box.hidden = hidden;
    showresult();
  }
  if (box.held && (box.tryFirst || !box.wholeShown)) {
    box.wholeShown = !hidden;
    // The output so far: of the steps before the one asked about.
    box.held.focus(box.wholeShown ? -1 : box.current + (asking ? 0 : 1));
    if (!later) showform();
  }
  if (count === 0) {
    showrule('');
    stepsTable.set(0);
    view.stack.replaceChildren();
    view.position.textContent = '';
    view.atHand.textContent = '';
    view.output.textContent = '';
    return '';
  }
  stepsTable.set(box.whole || box.current === count - 1 ? count : box.current + 1, box.current);
  showchoices(asking);
  if (told) updatelink();
  if (asking) return askstep(told);
  const step = box.held.step(box.current);
  showstack(step.stack);
  view.output.textContent = step.output;
  showrule(step.kind);
  const at = markplace(view.atHand, view.expression.value, step.position, 'the symbol at hand');
  const place = at < view.expression.value.length ? 'character ' + (at + 1) : 'the end';
  const words = 'Step ' + (box.current + 1) + ' of ' + count + ', ' + step.symbol + ' at ' + place + ': ' +
    sentence(step.action) + ' Why: ' + sentence(step.why);
  view.position.textContent = words;
  if (box.current === count - 1) stop();
  if (told) {
    // At a narrow width the current row is kept in view.
    const row = stepsTable.row(box.current);
    if (row) row.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    announce(words);
  }
  return words;
}

// The stack figure, bottom to top, as the engine gives a step's stack.
function showstack(stack) {
  view.stack.replaceChildren(...Array.from(stack, (operator) => {
    const item = document.createElement('li');
    item.textContent = operator;
    return item;
  }));
}

// Marks the rule in force at the step shown, of `kind`, and no other.
function showrule(kind) {
  for (const rule of view.rules) {
    if (rule.dataset.rule === kind) rule.setAttribute('aria-current', 'true');
    else rule.removeAttribute('aria-current');
  }
}

// First and Previous are of no use at the first step, Next and Last at the
// last.
function showends(first, last) {
  for (const id of ['first', 'previous']) byId(id).disabled = first;
  for (const id of ['next', 'last']) byId(id).disabled = last;
}

function stop() {
  if (box.player) clearInterval(box.player);
  box.player = 0;
  view.play.textContent = 'Play';
  view.play.setAttribute('aria-pressed', 'false');
}

function play() {
  if (box.player) { stop(); return; }
  if (box.current >= stepcount() - 1) showstep(0, true);
  view.play.textContent = 'Pause';
  view.play.setAttribute('aria-pressed', 'true');
  box.player = setInterval(() => showstep(box.current + 1, true), 1000 / Number(view.speed.value));
}

view.expression.addEventListener('input', () => announce(showexpression()));
view.examples.addEventListener('change', () => {
  if (!view.examples.value) return;
  view.expression.value = view.examples.value;
  announce(showexpression());
});
byId('first').addEventListener('click', () => showstep(0, true));
byId('previous').addEventListener('click', () => showstep(box.current - 1, true));
byId('next').addEventListener('click', () => showstep(box.current + 1, true));
byId('last').addEventListener('click', () => showstep(Infinity, true));
view.hintApply.addEventListener('click', () => {
  view.expression.value = box.result.apply;
  announce(showexpression());
});
view.tryFirst.addEventListener('click', () => {
  box.tryFirst = !box.tryFirst;
  view.tryFirst.setAttribute('aria-pressed', String(box.tryFirst));
  showstep(box.current, true);
});
view.whole.addEventListener('click', () => {
  box.whole = !box.whole;
  view.whole.setAttribute('aria-pressed', String(box.whole));
  showstep(box.current, true);
});
view.play.addEventListener('click', play);
view.speedValue.textContent = view.speed.value;
view.speed.addEventListener('input', () => {
  view.speedValue.textContent = view.speed.value;
  if (box.player) { stop(); play(); }
});
view.stepsRegion.addEventListener('keydown', (event) => {
  const moves = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
  if (event.key in moves) showstep(box.current + moves[event.key], true);
  else if (event.key === 'Home') showstep(0, true);
  else if (event.key === 'End') showstep(Infinity, true);
  else if (event.key === ' ') play();
  else return;
  event.preventDefault();
});
