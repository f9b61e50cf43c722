// The About boxes: each press of Om opens another on top, centred in the page; not modal.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const aboutTemplate = document.getElementById('Form2');
  const om = document.getElementById('Button20');

  let topmost = 0;

  function open() {
    const opener = document.activeElement;
    const about = aboutTemplate.content.firstElementChild.cloneNode(true);
    const lukk = about.querySelector('[data-name="Button1"]');
    about.style.zIndex = String(++topmost);
    about.opener = opener;
    document.body.append(about);
    const seen = Lirn.screen.visibleArea();
    Lirn.screen.place(about, seen, seen, Math.floor);
    // A box clicked or tabbed into comes to the top, as a window does.
    about.addEventListener('pointerdown', () => raise(about));
    about.addEventListener('focusin', () => raise(about));
    // As on the desktop, where Lukk is no default button: Enter does not press it; Space does.
    about.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    lukk.addEventListener('click', () => close(about));
    lukk.focus({ preventScroll: true });
  }

  function close(about) {
    const hadFocus = about.contains(document.activeElement);
    about.remove();
    // The focus goes back where it was when the box opened, else to Om.
    const { opener } = about;
    const back = opener && opener.isConnected && opener !== document.body ? opener : om;
    if (hadFocus) back.focus({ preventScroll: true });
  }

  function raise(about) {
    if (about.style.zIndex !== String(topmost)) about.style.zIndex = String(++topmost);
  }

  function start() {
    // Escape closes the topmost About box, wherever the focus is; the message box has its own.
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.defaultPrevented || Lirn.message.isOpen()) return;
      let top = null;
      for (const about of document.querySelectorAll('.about')) {
        if (!top || Number(about.style.zIndex) > Number(top.style.zIndex)) top = about;
      }
      if (!top) return;
      event.preventDefault();
      close(top);
    });
    om.addEventListener('click', open);
  }

  Lirn.about = { start };
})(window);
