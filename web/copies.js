// ---- The copy buttons: the link, the form and the steps, as far as each may be copied ----
import { byId, copy } from './page_view.js';

// Ties each button to the handler that gives its text: {link(), form(), steps()}.
export function makecopies(handlers) {
  byId('copy-link').addEventListener('click', () => copy(handlers.link(), 'the link'));
  byId('copy-postfix').addEventListener('click', () => copy(handlers.form(), 'the postfix form'));
  byId('copy-steps').addEventListener('click', () => copy(handlers.steps(), 'the steps'));
}
