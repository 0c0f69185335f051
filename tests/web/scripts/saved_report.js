// The bytes that Save offers, as base64, caught where the page makes their
// address; or, with arguments[0], their SHA-256 and size alone. The name
// that the page gives the download is kept in window.savedName.
const done = arguments[arguments.length - 1];
const digestOnly = arguments[0];
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
  HTMLAnchorElement.prototype.click = click;
  window.savedName = this.download;
  click.call(this);
};
const original = URL.createObjectURL;
URL.createObjectURL = (blob) => {
  URL.createObjectURL = original;
  blob.arrayBuffer().then(async (buffer) => {
    if (digestOnly) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
      done([Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join(''), buffer.byteLength]);
      return;
    }
    const bytes = new Uint8Array(buffer);
    let text = '';
    for (let at = 0; at < bytes.length; at += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    }
    done(btoa(text));
  });
  return original.call(URL, blob);
};
document.getElementById('save').click();
