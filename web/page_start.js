// ---- The start: the engine, then the box as the link gives it, and a worker ahead ----
try {
  page.source = byId('engine-source').textContent;
  page.workerSource = byId('worker-source').textContent;
  const createEngine = new Function(page.source + '\nreturn createEngine;')();
  createEngine().then((instance) => {
    page.engine = instance;
    openlink();
    run.spare = startworker();
    // What the page's tests read of it rather than restate, and the hold
    // that shows them a run under way.
    window.postfixPage = Object.freeze({
      constants: Object.freeze({
        SHOWN_CELL: page.engine.SHOWN_CELL, DRAWN_NODES: page.engine.DRAWN_NODES, RANK_SHOWN, REPORT_LINES,
        TREE_COLUMN, TREE_LEVEL, TREE_RADIUS,
      }),
      holdruns,
    });
    document.documentElement.setAttribute('data-ready', 'true');
    performance.mark('postfix-ready');
  }, (error) => failure('The engine could not start: ' + error));
} catch (error) {
  failure('The engine could not start: ' + error);
}
