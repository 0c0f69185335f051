// ---- The stack figure and the output so far, and the steps in motion ----
// The stack stands upright, its top above. On Next and Play the symbol at hand moves into place: an operand to the
// end of the output, an operator onto the stack; each operator popped moves
// from the stack to the output, top first; a ( dropped fades. The page
// holds the step's state at once: what moves is a copy drawn over it,
// which any key or press ends where it lands, and each place that a copy
// goes to (data-landing) stays as it was until the copy lands. Where the
// reader asks for reduced motion, nothing moves. The comparison that
// decided a step is drawn on the symbol at hand and on what it was
// compared with (data-compared), and said under the figure.
import { page, view } from './page_view.js';

const MOVE_MS = 300; // a step's move, at most
const PLAY_SHARE = 0.8; // of the time between two steps played, the most a move takes
const LAG_SHARE = 0.25; // of a move, between one operator popped and the next
const motion = {
  ghosts: [], // the copies that move, each with its animation
};
const still = matchMedia('(prefers-reduced-motion: reduce)');

// The stack figure, bottom to top, as the engine gives a step's stack, its
// top in view; and the output so far, its last `written` characters one
// span each (class "arrived"), for a move to land on.
export function showfigure(stack, output, written) {
  view.stack.replaceChildren(
    ...Array.from(stack, (operator) => {
      const item = document.createElement('li');
      item.textContent = operator;
      return item;
    }),
  );
  // The figure grows upwards from its bottom: its top is scrolled to.
  view.stack.scrollTop = -view.stack.scrollHeight;
  const split = Math.max(output.length - written, 0);
  view.output.replaceChildren(
    output.slice(0, split),
    ...Array.from(output.slice(split), (character) => {
      const arrived = document.createElement('span');
      arrived.className = 'arrived';
      arrived.textContent = character;
      return arrived;
    }),
  );
}

// The comparison that decided the step shown, as the engine gives it:
// `compared` "below" (the item under the stack's top), "popped" (the
// output's last character) or "", and its words.
export function showcomparison(compared, words) {
  const items = view.stack.children;
  const other =
    compared === 'below' ? items[items.length - 2] : compared === 'popped' ? view.output.lastElementChild : null;
  const hand = view.atHand.querySelector('mark');
  if (other && hand) {
    other.dataset.compared = 'true';
    hand.dataset.compared = 'true';
  }
  view.comparison.textContent = words;
  view.comparison.hidden = words === '';
}

// What a step's move starts from, taken before the step is drawn: the
// stack figure's items and where each stands; null where nothing moves.
export function beforemove() {
  if (still.matches) return null;
  return Array.from(view.stack.children, (item) => ({ text: item.textContent, place: item.getBoundingClientRect() }));
}

// Moves what step `step` (the engine's record: its kind, its operators
// popped) took from `items` (beforemove) and from the symbol at hand to
// where the step put them, now drawn: the output's last characters, as
// showfigure writes them, and the stack's top. Played at `rate` steps a
// second (0 where a step is taken alone), a move ends before the next.
export function move(items, step, rate) {
  endmotion();
  const duration = rate > 0 ? Math.min(MOVE_MS, (PLAY_SHARE * 1000) / rate) : MOVE_MS;
  const hand = view.atHand.querySelector('mark');
  const from = hand ? hand.getBoundingClientRect() : null;
  const arrived = Array.from(view.output.querySelectorAll('.arrived'));
  // Where the stack figure's bottom is cut, the mark stays.
  const kept = items.filter((item) => item.text !== page.engine.CUT_MARK);
  // The operators popped, top first, as the output takes them.
  const popped = kept.slice(kept.length - step.popped).reverse();
  popped.forEach((item, at) => fly(item.text, item.place, arrived[at], 'output', duration, at));
  if (step.kind === 'output') fly(step.symbol, from, arrived[arrived.length - 1], 'output', duration, 0);
  if (step.kind === 'push' || step.kind === 'pop-push') {
    fly(step.symbol, from, view.stack.lastElementChild, 'stack', duration, step.popped);
  }
  if (step.kind === 'close') {
    const open = kept[kept.length - step.popped - 1];
    if (open) fade(open.text, open.place, duration);
  }
  if (motion.ghosts.length > 0) document.documentElement.dataset.moving = 'true';
}

// Ends every move at once: the copies go, and the page stands as the step
// left it.
function endmotion() {
  for (const { ghost, animation } of motion.ghosts) {
    animation.cancel();
    ghost.remove();
  }
  motion.ghosts = [];
  for (const landing of document.querySelectorAll('[data-landing]')) delete landing.dataset.landing;
  delete document.documentElement.dataset.moving;
}

// A copy of `text`, drawn where `place` (a rectangle of the view) is.
function ghostat(text, place, to) {
  const ghost = document.createElement('span');
  ghost.className = 'ghost';
  ghost.setAttribute('aria-hidden', 'true');
  ghost.dataset.to = to;
  ghost.textContent = text;
  ghost.style.left = place.left + 'px';
  ghost.style.top = place.top + 'px';
  ghost.style.width = place.width + 'px';
  ghost.style.height = place.height + 'px';
  document.body.append(ghost);
  return ghost;
}

// Keeps `ghost` moving by `animation` until it lands, then shows the
// place it went to, `target`, if any.
function follow(ghost, animation, target) {
  motion.ghosts.push({ ghost, animation });
  if (target) target.dataset.landing = 'true';
  animation.onfinish = () => {
    ghost.remove();
    if (target) delete target.dataset.landing;
    motion.ghosts = motion.ghosts.filter((moving) => moving.ghost !== ghost);
    if (motion.ghosts.length === 0) delete document.documentElement.dataset.moving;
  };
}

// `text` moves from `place` to the element `target`, the `order`th to
// start; nothing moves where either end is not drawn.
function fly(text, place, target, to, duration, order) {
  if (!place || !target) return;
  const end = target.getBoundingClientRect();
  const ghost = ghostat(text, end, to);
  const lag = order * duration * LAG_SHARE;
  const animation = ghost.animate(
    [
      { transform: 'translate(' + (place.left - end.left) + 'px, ' + (place.top - end.top) + 'px)' },
      { transform: 'none' },
    ],
    { duration: Math.max(duration - lag, 0), delay: lag, easing: 'ease-in-out', fill: 'backwards' },
  );
  follow(ghost, animation, target);
}

// `text` fades where `place` is; a stack left empty says so once it has.
function fade(text, place, duration) {
  const ghost = ghostat(text, place, 'gone');
  const emptied = view.stack.children.length === 0 ? view.stack : null;
  follow(ghost, ghost.animate([{ opacity: 1 }, { opacity: 0 }], { duration, fill: 'forwards' }), emptied);
}

// Any key or press ends the moves first.
export function makemotion() {
  for (const name of ['keydown', 'pointerdown']) document.addEventListener(name, endmotion, true);
}
