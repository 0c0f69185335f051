// ---- The link: the page's address holds the expression and the letters' values ----
// It is brought up to date once the typing pauses, as a browser takes only
// so many changes of the address a second.
const LINK_PAUSE = 250;  // milliseconds
const link = {
  timer: 0,  // the pause's timer
};

function linkhash() {
  // A lone surrogate has no UTF-8 form, so the address holds the text as
  // the engine reads it, where it stands for U+FFFD.
  let hash = '#e=' + encodeURIComponent(utf8.decode(encoder.encode(view.expression.value)));
  for (const letter of box.summary ? Array.from(box.summary.letters) : []) {
    hash += '&' + letter + '=' + encodeURIComponent(String(form.letterValues[letter]));
  }
  return hash;
}

function updatelink() {
  const hash = linkhash();
  clearTimeout(link.timer);
  link.timer = setTimeout(() => {
    if (location.hash !== hash) history.replaceState(null, '', hash);
  }, LINK_PAUSE);
}

// Takes the expression and the letters' values from an address that the
// page made; false where it holds none.
function readlink() {
  if (!location.hash.startsWith('#e=')) return false;
  for (const part of location.hash.slice(1).split('&')) {
    const equals = part.indexOf('=');
    const name = part.slice(0, equals);
    let value;
    try {
      value = decodeURIComponent(part.slice(equals + 1));
    } catch (error) {
      continue;
    }
    if (name === 'e') view.expression.value = value;
    else if (/^[A-Za-z]$/.test(name) && value !== '' && !Number.isNaN(Number(value))) form.letterValues[name] = Number(value);
  }
  return true;
}

function copy(text, what) {
  const said = (words) => { view.copyStatus.textContent = words; };
  if (!navigator.clipboard) {
    said('This browser gives the page no clipboard: copy ' + what + ' by hand.');
    return;
  }
  navigator.clipboard.writeText(text).then(() => said(what[0].toUpperCase() + what.slice(1) + ' copied.'),
    (error) => said('Could not copy ' + what + ': ' + error.message));
}

byId('copy-link').addEventListener('click', () => copy(location.href.split('#')[0] + linkhash(), 'the link'));
byId('copy-postfix').addEventListener('click', () => copy(view.result.textContent, 'the postfix form'));
