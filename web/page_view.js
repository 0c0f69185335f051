// ---- The page's elements, and the helpers that every part uses ----
// The page draws what the engine gives; text from a file or the box is set
// as text, never as markup.
export const byId = (id) => document.getElementById(id);
export const view = {
  status: byId('status'),
  announce: byId('announce'),
  expression: byId('expression'),
  examples: byId('examples'),
  result: byId('result'),
  resultLabel: byId('result-label'),
  resultNote: byId('result-note'),
  marked: byId('marked'),
  copyStatus: byId('copy-status'),
  copyPostfix: byId('copy-postfix'),
  atHand: byId('at-hand'),
  comparison: byId('comparison'),
  position: byId('position'),
  whole: byId('whole'),
  stepsRegion: byId('steps-region'),
  stepsSection: byId('steps-region').closest('section'),
  stack: byId('stack-view'),
  output: byId('output-view'),
  rank: byId('rank-walk'),
  rankMore: byId('rank-more'),
  verdict: byId('verdict'),
  tree: byId('tree'),
  treeCaption: byId('tree-caption'),
  values: byId('values'),
  value: byId('value'),
  evaluationRegion: byId('evaluation-region'),
  play: byId('play'),
  next: byId('next'),
  speed: byId('speed'),
  speedValue: byId('speed-value'),
  file: byId('file'),
  fileSteps: byId('file-steps'),
  drop: byId('drop'),
  progress: byId('progress'),
  progressText: byId('progress-text'),
  exit: byId('exit'),
  errors: byId('errors'),
  report: byId('report'),
  reportLines: byId('report-lines'),
  reportLine: byId('report-line'),
  save: byId('save'),
  tryFirst: byId('try-first'),
  practice: byId('practice'),
  practicePanel: byId('practice-panel'),
  choices: byId('choices'),
  feedback: byId('feedback'),
  score: byId('score'),
  summary: byId('summary'),
  summaryRight: byId('summary-right'),
  summaryKinds: byId('summary-kinds'),
  summaryRules: byId('summary-rules'),
  summaryTry: byId('summary-try'),
  summaryNext: byId('summary-next'),
  guess: byId('guess'),
  guessVerdict: byId('guess-verdict'),
  hint: byId('hint'),
  hintText: byId('hint-text'),
  hintApply: byId('hint-apply'),
  rules: byId('rules'),
  level: byId('level'),
  newExercise: byId('new-exercise'),
  set: byId('set'),
  setPosition: byId('set-position'),
  setPrevious: byId('set-previous'),
  setNext: byId('set-next'),
  setNote: byId('set-note'),
  copyResults: byId('copy-results'),
  setTitleShown: byId('set-title-shown'),
  studentName: byId('student-name'),
  practiceLevel: byId('practice-level'),
  popsLabel: byId('pops-label'),
  popsDone: byId('pops-done'),
  faultKind: byId('fault-kind'),
  faultPlace: byId('fault-place'),
  faultCheck: byId('fault-check'),
  faultVerdict: byId('fault-verdict'),
  standing: byId('standing'),
  standingNote: byId('standing-note'),
};
export const encoder = new TextEncoder();
// A leading U+FEFF is text like any other, in the box and in a report.
export const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
export const page = {
  engine: null, // the engine, once it has started
  source: '', // its script, which the worker runs too
  workerSource: '', // the worker's script
  binary: null, // the engine's WebAssembly, for the worker's engine too
};

// Says on the page what failed.
export function failure(text) {
  view.status.textContent = text;
  view.status.hidden = false;
}

// The one announcement of a user's action, for screen readers.
export function announce(text) {
  view.announce.textContent = text;
}

export function settext(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// A number as JavaScript writes it, -0 as itself: a letter's value as the
// box shows it and as the link holds it.
export function valuetext(value) {
  return Object.is(value, -0) ? '-0' : String(value);
}

// The words of `text` as nodes, each part between backticks as code.
export function withcode(text) {
  return text.split('`').map((part, index) => {
    if (index % 2 === 0) return part;
    const code = document.createElement('code');
    code.textContent = part;
    return code;
  });
}

// Gives `list` `count` children, made by `make` where they are missing
// and each brought up to date by `update`.
export function fill(list, count, make, update) {
  while (list.children.length > count) list.lastElementChild.remove();
  while (list.children.length < count) list.append(make());
  for (let index = 0; index < count; ++index) update(list.children[index], index);
}

// Puts `text` on the clipboard and says so, in `status`, or says why not;
// `what` names it in words: "the link".
export function copy(text, what, status = view.copyStatus) {
  const said = (words) => {
    status.textContent = words;
    announce(words);
  };
  if (!navigator.clipboard) {
    said('This browser gives the page no clipboard: copy ' + what + ' by hand.');
    return;
  }
  navigator.clipboard.writeText(text).then(
    () => said(what[0].toUpperCase() + what.slice(1) + ' copied.'),
    (error) => said('Could not copy ' + what + ' (' + error.message + ').'),
  );
}
