#pragma once
// Named variables: memory blocks registered by name and double variables by id.
// They live for the whole host process, as the host's own do.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class NamedVariables {
public:
    struct Block {
        std::string name;
        void* address = nullptr;
        std::int32_t typeCode = 0;
    };

    void registerBlock(void* address, std::int32_t typeCode, const char* name);
    void unregister(const char* name);
    const Block* findBlock(const char* name) const;

    std::int32_t check(const char* name) const;      // id above 0 when the name exists
    std::int32_t registerVariable(const char* name); // a new variable starts at 0.0
    double get(std::int32_t id) const;
    void set(std::int32_t id, double value);

    // For scripts: a variable by name, created when missing.
    double getByName(const std::string& name) const;
    void setByName(const std::string& name, double value);


private:
    struct Variable {
        std::string name;
        double value = 0.0;
    };
    static bool sameName(const std::string& a, const char* b);
    std::vector<Block> blocks_;
    std::vector<Variable> variables_;   // id = index + 1
};

}  // namespace host
