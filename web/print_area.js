// SPDX-License-Identifier: GPL-2.0-or-later
// Printing one thing of the page (the trip log, a worksheet): its pages are
// put into a print area of their own, which the print style shows alone
// (style.css, @media print), and the area is emptied after printing.
KorvPage.printArea = (function () {
  'use strict';

  var area = null;

  function ensure() {
    if (!area) {
      area = document.createElement('section');
      area.id = 'print-area';
      area.setAttribute('aria-hidden', 'true');
      document.body.appendChild(area);
    }
    return area;
  }

  window.addEventListener('afterprint', function () {
    if (area && !area.hasAttribute('data-keep')) area.replaceChildren();
  });

  return {
    // Fills the print area with these pages (elements, each a printed page
    // or more) without printing: for the browser tests, which print to PDF.
    fill: function (pages) {
      var a = ensure();
      a.replaceChildren();
      pages.forEach(function (p) {
        a.appendChild(p);
      });
      return a;
    },
    // Fills the print area and opens the browser's print dialogue.
    print: function (pages) {
      this.fill(pages);
      window.print();
    },
  };
})();
