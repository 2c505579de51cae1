// Stands in for the page's script bundle until the page is built.
document.getElementById("root").textContent = "Halvik";
document.documentElement.dataset.scriptLoaded = "true";
