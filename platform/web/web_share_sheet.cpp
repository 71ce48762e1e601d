/*
 * Hands a PNG to the browser's share sheet, or downloads it where files cannot be shared. Share
 * checks the request and passes raw pointers to one script, which wraps the bytes in a Blob and
 * picks the route. The sheet's outcome arrives later and reaches only the page's script.
 */
#include "platform/web/web_share_sheet.h"

#include <emscripten/emscripten.h>

namespace vantorel {

namespace {

// The share runs in the page; Module.vantorelLastShare tells the page (and its tests) how it went.
EM_JS(void, vantorel_share_png,
      (const uint8_t* png, int bytes, const char* name, const char* title, const char* text), {
          var fileName = UTF8ToString(name);
          var blob = new Blob([HEAPU8.slice(png, png + bytes)], {
              type:
                  'image/png'
          });
          var record = Module['vantorelLastShare'] = {name : fileName, bytes : bytes, via : ""};
          var download = function() {
              var url = URL.createObjectURL(blob);
              var a = document.createElement('a');
              a.href = url;
              a.download = fileName;
              document.body.appendChild(a);
              a.click();
              a.remove();
              // The click only starts the download, so the blob's address is kept for 60000 ms,
              // one minute, before it is released.
              setTimeout(
                  function() { URL.revokeObjectURL(url); }, 60000);
              record.via = 'download';
          };
          var file = null;
          try {
              // If the File constructor throws, file stays null and the picture is downloaded.
              file = new File([blob], fileName, {
                  type:
                      'image/png'
              });
          } catch (e) {
          }
          var data = {files : file ? [file] : [], title : UTF8ToString(title), text : UTF8ToString(text)};
          if (file && navigator.share && navigator.canShare && navigator.canShare({files : data.files})) {
              // Set before the outcome is known: a closed sheet leaves 'share' here, while another
              // error changes it to 'download'.
              record.via = 'share';
              navigator.share(data).catch(function(err) {
                  // The player closing the sheet is an answer; anything else falls back to a download.
                  if (!err || err.name != 'AbortError') download();
              });
          } else {
              download();
          }
      });

}  // namespace

bool WebShareSheet::Share(const ShareRequest& request) {
    if (!Acceptable(request)) return false;
    const std::string& title = request.title.empty() ? request.subject : request.title;
    // The pointers need to last only for this call, as the script copies the bytes and strings
    // before it returns.
    vantorel_share_png(request.png.data(), static_cast<int>(request.png.size()), request.fileName.c_str(),
                       title.c_str(), request.text.c_str());
    return true;
}

}  // namespace vantorel
