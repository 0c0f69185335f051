// ---- The rules that the steps follow, listed, the one in force marked ----
import { view, withcode } from './page_view.js';

// The list, from the engine's table: each rule's title, then its words.
export function makerules(rules) {
  view.rules.replaceChildren(
    ...rules.map((rule) => {
      const item = document.createElement('li');
      item.dataset.rule = rule.name;
      const title = document.createElement('strong');
      title.textContent = rule.title;
      item.append(title, ': ', ...withcode(rule.rule));
      return item;
    }),
  );
}

// Marks the rule in force at the step shown, of `kind`, and no other.
export function showrule(kind) {
  for (const rule of view.rules.children) {
    if (rule.dataset.rule === kind) rule.setAttribute('aria-current', 'true');
    else rule.removeAttribute('aria-current');
  }
}
