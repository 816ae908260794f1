/*
 * Enciphers a tree of plain configuration files, deciphers such a tree into the log, and makes
 * source files out of two text templates. Encrypting and decrypting both get their file list from
 * GetFiles and then work file by file. RemoteConfigEncryptor holds only the settings and passes
 * them to the static functions of RemoteConfigEncryption. The generator stands apart from this:
 * both of its outputs go through GenerateFrom, which reduces and checks the name, reads the
 * template, fills it in and writes the result.
 */
#include "debug/ConfigFileTools.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "framework/logging/TKLog.h"
#include "logic/cipher/EncryptUtility.h"
#include "platform/app/DataFolders.h"
#include "platform/io/AtomicFile.h"

ENGINE_REGISTER_TYPE(Brevant::EditorOnly::RemoteConfigEncryptor);
ENGINE_INJECTABLE(Brevant::EditorOnly::RemoteConfigEncryptor);

namespace Brevant::EditorOnly {

namespace fs = std::filesystem;
using Business::Safety::EncryptUtility;
using TK::TKLog;

namespace {

// Appends to out, so one vector gathers the whole tree. An entry whose kind can't be read sets
// only its own error code and is passed over, while an error of the listing itself ends the loop.
void Collect(const fs::path& folder, std::string_view extension, std::vector<fs::path>& out) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_directory(kind)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(kind) && it->path().extension().string() == extension) {
            out.push_back(it->path());
        }
    }
    // The files found before the listing failed stay in out, and the sub-folders met so far are
    // still walked.
    if (ec) TKLog::LogError("[RemoteConfigEncryptor]读取文件夹失败: {0} ({1})", folder.string(), ec.message());
    // Recursing only after the loop is what puts a folder's own files ahead of those in its
    // sub-folders.
    for (const fs::path& sub : folders) Collect(sub, extension, out);
}

// For log texts only: "/game/data/../content" is shown as "/game/content". When no absolute path
// can be made, the path is normalised as given.
std::string FullPath(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal().string();
}

// The folder named by a root as the user typed it ("content/remote/" names "remote").
std::string FolderName(const fs::path& folder) {
    // Normalising "content/remote/" keeps the trailing slash, which leaves the file name empty, so
    // the parent path supplies "remote".
    const fs::path normal = folder.lexically_normal();
    return (normal.has_filename() ? normal : normal.parent_path()).filename().string();
}

}  // namespace

std::optional<std::vector<fs::path>> GetFiles(const fs::path& folder, std::string_view extension) {
    std::error_code ec;
    // An empty list therefore means that the folder is there but holds no matching file, which
    // callers can tell apart from no list at all.
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<fs::path> files;
    Collect(folder, extension, files);
    return files;
}

fs::path RemoteConfigEncryption::DefaultAppRoot() { return Engine::DataFolders::DataPath() / ".."; }

std::optional<std::vector<fs::path>> RemoteConfigEncryption::Encrypt(const fs::path& appRoot, const std::string& srcFolder,
                                                                     const std::string& dstFolder,
                                                                     const std::string& fileExtension) {
    const fs::path sourceRoot = appRoot / srcFolder;
    const fs::path targetRoot = appRoot / dstFolder;
    const std::optional<std::vector<fs::path>> files = GetFiles(sourceRoot, fileExtension);
    if (!files) {
        TKLog::LogError("[RemoteConfigEncryptor]源文件夹不存在: {0}", FullPath(sourceRoot));
        return std::nullopt;
    }
    std::vector<fs::path> written;
    std::map<std::string, fs::path> sourceOf;  // target -> the source that wrote it
    for (const fs::path& file : *files) {
        TKLog::LogInfo("====> Encrypt " + FullPath(file));
        // A file at content/remote/events/deep/x.json goes to <dstFolder>/deep/x.json, without
        // "events". For files right in the root the name comes from FolderName, so that a root
        // typed as "content/remote/." still gives "remote" and not ".".
        const std::string folderName =
            file.parent_path() == sourceRoot ? FolderName(sourceRoot) : file.parent_path().filename().string();
        const std::string target = targetRoot.string() + "/" + folderName + "/" + file.filename().string();
        TKLog::LogInfo("to: " + target);
        // try_emplace leaves an existing entry alone and hands it back, so the earlier source can
        // still be named in the warning. The entry then takes the current file, and a third source
        // with this target would be reported against the second.
        if (auto [earlier, fresh] = sourceOf.try_emplace(target, file); !fresh) {
            // Only the file's own folder name is carried over: two folders of one name collide.
            TKLog::LogWarning("[RemoteConfigEncryptor]{0} 覆盖了 {1} (同一目标 {2})", FullPath(file),
                              FullPath(earlier->second), target);
            earlier->second = file;
        }
        const Engine::SaveDataResult<std::string> text = Engine::ReadWholeFile(file);
        if (!text) {
            TKLog::LogError("[RemoteConfigEncryptor]读取失败: {0} ({1})", FullPath(file), text.Message());
            // One failed file doesn't stop the run: it is logged, left out of the result, and the
            // loop goes on.
            continue;
        }
        if (Engine::Status s = EncryptUtility::EncryptAndWrite(target, text.Value()); !s) {
            TKLog::LogError("[RemoteConfigEncryptor]写入失败: {0} ({1})", target, std::string(s.ErrorText()));
            continue;
        }
        // A target written twice because of a collision is listed once.
        if (std::find(written.begin(), written.end(), fs::path(target)) == written.end()) written.emplace_back(target);
    }
    return written;
}

std::optional<std::vector<std::pair<fs::path, std::string>>> RemoteConfigEncryption::Decrypt(
    const fs::path& appRoot, const std::string& dstFolder, const std::string& fileExtension) {
    const fs::path targetRoot = appRoot / dstFolder;
    const std::optional<std::vector<fs::path>> files = GetFiles(targetRoot, fileExtension);
    if (!files) {
        TKLog::LogError("[RemoteConfigEncryptor]目标文件夹不存在: {0}", FullPath(targetRoot));
        return std::nullopt;
    }
    std::vector<std::pair<fs::path, std::string>> texts;
    for (const fs::path& file : *files) {
        TKLog::LogInfo("====> Decrypt " + FullPath(file));
        // The text comes back without a status to test, so each file found adds a pair.
        std::string text = EncryptUtility::ReadEncryptedFile(file);
        TKLog::LogInfo(text);
        texts.emplace_back(file, std::move(text));
    }
    return texts;
}

void RemoteConfigEncryptor::DescribeType(Engine::TypeBuilder<RemoteConfigEncryptor>& t) {
    t.Field("srcFolder", &RemoteConfigEncryptor::srcFolder)
        .Field("dstFolder", &RemoteConfigEncryptor::dstFolder)
        .Field("fileExtension", &RemoteConfigEncryptor::fileExtension)
        .Field("appRoot", &RemoteConfigEncryptor::appRoot);
}

fs::path RemoteConfigEncryptor::AppRoot() const {
    return appRoot.empty() ? RemoteConfigEncryption::DefaultAppRoot() : fs::path(appRoot);
}

// The result is dropped here, so a press of the button shows its outcome only in the log.
void RemoteConfigEncryptor::Encrypt() { (void)RemoteConfigEncryption::Encrypt(AppRoot(), srcFolder, dstFolder, fileExtension); }

void RemoteConfigEncryptor::Decrypt() { (void)RemoteConfigEncryption::Decrypt(AppRoot(), dstFolder, fileExtension); }

std::vector<std::pair<std::string, std::function<void()>>> RemoteConfigEncryptor::Buttons() {
    return {{"Encrypt", Call(*this, &RemoteConfigEncryptor::Encrypt)}, {"Decrypt", Call(*this, &RemoteConfigEncryptor::Decrypt)}};
}

}  // namespace Brevant::EditorOnly

namespace Brevant::Editor {

namespace fs = std::filesystem;
using TK::TKLog;

namespace {

// Plain ASCII ranges, so a dot, a slash, a space and the bytes of non-ASCII characters are all
// refused.
bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string GenerateXyzConfigAttribute::NameOf(std::string_view configName) {
    std::string name(configName);
    // The search resumes at the erased position because the following text has moved there:
    // "ConfigConfigX" becomes "ConfigX", is found again at 0 and becomes "X". "Config" alone gives
    // an empty name, which GenerateFrom refuses.
    for (std::size_t at = name.find("Config"); at != std::string::npos; at = name.find("Config", at)) name.erase(at, 6);
    return name;
}

bool GenerateXyzConfigAttribute::Generate() {
    // Both results are taken before they are combined; a direct && would skip the drawer when the
    // attribute fails.
    const bool attribute = GenerateAttribute().has_value();
    const bool drawer = GenerateAttributeDrawer().has_value();
    return attribute && drawer;
}

std::optional<fs::path> GenerateXyzConfigAttribute::GenerateAttribute() {
    return GenerateFrom(attributeTemplatePath, attributeDir, "ConfigAttribute", "Attribute生成路径:");
}

std::optional<fs::path> GenerateXyzConfigAttribute::GenerateAttributeDrawer() {
    return GenerateFrom(attributeDrawerTemplatePath, attributeDrawerDir, "ConfigAttributeDrawer", "AttributeDrawer生成路径:");
}

std::optional<fs::path> GenerateXyzConfigAttribute::GenerateFrom(const fs::path& templatePath, const fs::path& dir,
                                                                const char* suffix, const char* logText) {
    const std::string name = NameOf(ConfigName);
    // The name becomes a file name: nothing that could leave the output folder.
    if (!IsIdentifier(name)) {
        TKLog::LogError("[GenerateXyzConfigAttribute]ConfigName不是类名: \"{0}\" ({1})", ConfigName, kHint);
        return std::nullopt;
    }
    // "Guest" with the suffix "ConfigAttribute" gives GuestConfigAttribute.h.
    const fs::path path = dir / (name + suffix + kSourceExtension);
    TKLog::LogInfo(std::string(logText) + path.string());
    // Read first, so that an unreadable template leaves the last output in place.
    const Engine::SaveDataResult<std::string> text = Engine::ReadWholeFile(templatePath);
    if (!text) {
        TKLog::LogError("[GenerateXyzConfigAttribute]模板读取失败: {0} ({1})", templatePath.string(), text.Message());
        return std::nullopt;
    }
    std::error_code ec;
    fs::remove(path, ec);
    std::string out = text.Value();
    static constexpr std::string_view kKey = "$[ConfigName]";
    // Continues behind the inserted name. In "struct $[ConfigName]ConfigAttribute" the key is
    // found at 7, and with "Guest" the next search starts at 12.
    for (std::size_t at = out.find(kKey); at != std::string::npos; at = out.find(kKey, at + name.size()))
        out.replace(at, kKey.size(), name);
    fs::create_directories(dir, ec);
    // The three bytes in front are the UTF-8 byte order mark.
    if (Engine::SaveDataStatus s = Engine::WriteFileAtomically(path, "\xEF\xBB\xBF" + out); !s) {
        TKLog::LogError("[GenerateXyzConfigAttribute]写入失败: {0} ({1})", path.string(), s.Message());
        return std::nullopt;
    }
    return path;
}

}  // namespace Brevant::Editor
