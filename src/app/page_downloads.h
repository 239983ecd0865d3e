#pragma once
// In a page, the later levels' scenes and songs are downloaded by the page's
// script the first time they are played (tools/web/page.js); this makes the
// game's scene loads wait for them. Elsewhere it does nothing.
namespace gh {

void InstallPageDownloads();

}  // namespace gh
