// ---- The page's entry: the engine, then the box as the link gives it, and a worker ahead ----
// Each part ties itself to the box as it is loaded; this only starts them.
import { RANK_SHOWN, TREE_COLUMN, TREE_LEVEL, TREE_RADIUS } from './box_form.js';
import './box_guess.js';
import { makechoices } from './box_practice.js';
import { makerules } from './box_rules.js';
import './exercises.js';
import { REPORT_LINES, holdruns, runstages, startspare } from './file_run.js';
import { openlink } from './link.js';
import { byId, failure, page } from './page_view.js';
import { makestanding } from './standing.js';

try {
  page.source = byId('engine-source').textContent;
  page.workerSource = byId('worker-source').textContent;
  const createEngine = new Function(page.source + '\nreturn createEngine;')();
  createEngine().then(
    (instance) => {
      page.engine = instance;
      const rules = page.engine.stepRules();
      makerules(rules);
      makechoices(rules);
      makestanding(rules);
      openlink();
      startspare();
      // What the page's tests read of it rather than restate, and the hold
      // that shows them a run under way.
      window.postfixPage = Object.freeze({
        constants: Object.freeze({
          SHOWN_CELL: page.engine.SHOWN_CELL,
          DRAWN_NODES: page.engine.DRAWN_NODES,
          RANK_SHOWN,
          REPORT_LINES,
          TREE_COLUMN,
          TREE_LEVEL,
          TREE_RADIUS,
        }),
        holdruns,
        runstages,
      });
      document.documentElement.setAttribute('data-ready', 'true');
      performance.mark('postfix-ready');
    },
    (error) => failure('The engine could not start: ' + error),
  );
} catch (error) {
  failure('The engine could not start: ' + error);
}
