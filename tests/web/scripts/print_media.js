// Lays the page out as it prints, in any engine: every rule of its style
// sheets for print taken for the screen as well, and every rule for the
// screen alone set aside; or, with the first argument false, back as it
// was. Gives the count of rules changed.
const printing = arguments[0];
let changed = 0;
function walk(rules) {
  for (const rule of rules) {
    if (!(rule instanceof CSSMediaRule)) continue;
    const media = rule.media.mediaText;
    if (printing && /\bprint\b/.test(media)) {
      rule.media.mediaText = 'all';
      rule.printWas = media;
    } else if (printing && /^screen$/.test(media)) {
      rule.media.mediaText = 'not all';
      rule.printWas = media;
    } else if (!printing && rule.printWas !== undefined) {
      rule.media.mediaText = rule.printWas;
      delete rule.printWas;
    } else {
      walk(rule.cssRules);
      continue;
    }
    changed += 1;
  }
}
for (const sheet of document.styleSheets) walk(sheet.cssRules);
return changed;
